#include "emoticondlg.h"

#include "chatfont.h"
#include "emoticoncategorydlg.h"
#include "emoticonitem.h"
#include "emoticonlistdlg.h"

#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/css.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

EmoticonDlg::EmoticonDlg(QWidget* parent)
    : QDialog(parent), m_title(new QLabel(this)), m_close(new QPushButton(this)), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("EmoticonDlg"));
    m_title->setObjectName(QStringLiteral("labelNormal"));
    m_title->setText(tr("EMOTICON"));
    QFont titleFont = chatFont(14);
    titleFont.setWeight(QFont::Normal);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(false);
    m_title->setStyleSheet(QStringLiteral("QLabel{ color:#333333; background:transparent; }"));

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kWidth, kHeight);

    m_close->setStyleSheet(HV::MessengerUI::CSS::closeButtonStyle());
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QPushButton::clicked, this, [this] { done(0); });

    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(HV::MessengerUI::CSS::Instance()->getScrollAreaStyle("emoticon_list"));
    m_scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_list = new EmoticonListDlg(m_scroll, this);
    m_list->setStyleSheet(QStringLiteral("QWidget{ background-color:#FFFFFF;}"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setFixedWidth(EmoticonListDlg::kWidth);
    m_list->show();
    m_scroll->setWidget(m_list);
    m_list->showGroup(1, QStringLiteral("category1"));

    m_category = new EmoticonCategoryDlg(this);
    m_category->show();
    m_title->show();
    layoutChildren();
}

EmoticonDlg::~EmoticonDlg() = default;

void EmoticonDlg::layoutChildren()
{
    m_title->setGeometry(0, 0, 311, 35);
    m_close->setGeometry(280, 7, 23, 22);
    if (m_category)
        m_category->setGeometry(1, 36, 309, 40);
    m_scroll->setGeometry(1, 75, 309, 187);
    m_close->raise();
}

void EmoticonDlg::showCategory(int kind, const QString& key)
{
    m_list->show();
    m_list->showGroup(kind, key);
}

void EmoticonDlg::pickEmoticon(const EmoticonItem* item)
{
    if (!item)
        return;
    sendUsageAction(UsageAction::ChatroomEmoticon);
    emit signal_emoticonPicked(item);
    done(1);
}

void EmoticonDlg::onClick_btnNormal() { m_category->loadNormal(); }

// The reward catalogue has no tab of its own in the picker.
void EmoticonDlg::onClick_btnReward() {}

void EmoticonDlg::mousePressEvent(QMouseEvent* event)
{
    m_press = event->pos();
    QDialog::mousePressEvent(event);
}

void EmoticonDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(pos() + event->pos() - m_press);
    QDialog::mouseMoveEvent(event);
}

void EmoticonDlg::focusOutEvent(QFocusEvent* event)
{
    QDialog::focusOutEvent(event);
    if (!isActiveWindow() && !m_ending)
        close();
}

bool EmoticonDlg::event(QEvent* event)
{
    // A click elsewhere takes the activation from the picker: it closes, picking nothing.
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !m_ending)
        close();
    return QDialog::event(event);
}

void EmoticonDlg::done(int result)
{
    // Hiding takes the activation away: that must not end the picker a second time.
    m_ending = true;
    QDialog::done(result);
    m_ending = false;
}

void EmoticonDlg::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(QStringLiteral("#767676")));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 2, 2);
    }
    QDialog::paintEvent(event);
}

void EmoticonDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutChildren();
}
