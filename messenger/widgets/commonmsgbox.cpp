#include "commonmsgbox.h"

#include "css.h"
#include "imagepaths.h"
#include "popupmanager.h"
#include "windowplacement.h"

#include "messenger/core/messengercontext.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// The home panel's font while the messenger runs; the application's once it is gone.
QFont messengerFont()
{
    if (QWidget* home = messengerHomeWindow())
        return home->font();
    return QApplication::font();
}

} // namespace

CommonMsgBox::CommonMsgBox(QWidget* parent, const QString& text, int type, const QString& title)
    : ShadowWidget(parent, QMargins(6, 6, 6, 6), 14, QColor(0, 0, 0, 160), 0), m_text(text), m_title(title),
      m_type(type), m_okCaption(tr("Ok")), m_cancelCaption(tr("Cancel")), m_parent(parent)
{
    setFont(messengerFont());
    m_textFont = font();
    m_textFont.setPixelSize(13);
    m_titleFont = font();
    m_titleFont.setWeight(QFont::Bold);
    m_titleFont.setPixelSize(14);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    if (parent && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        Qt::WindowFlags flags = windowFlags();
        flags &= ~Qt::WindowStaysOnBottomHint;
        flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
    }
    layOut();
    makeButtons();
    PopUpManager::Instance()->addPopUp(this);
}

CommonMsgBox::~CommonMsgBox()
{
    if (PopUpManager::exists())
        PopUpManager::Instance()->removePopUp(this);
}

int CommonMsgBox::showMsgBox(QWidget* parent, const QString& text, int type, const QString& title)
{
    return showMsgBox(parent, text, type, title, {});
}

int CommonMsgBox::showMsgBox(QWidget* parent, const QString& text, int type, const QString& title,
                             Qt::WindowFlags flags)
{
    // On the heap and watched, never on the stack: the parent may go while the box waits (the
    // messenger ends and its panels with it) and takes its children along. A box gone that way
    // answers "no".
    const QPointer<CommonMsgBox> box = new CommonMsgBox(parent, text, type, title);
    if (flags)
        box->setWindowFlags(flags);
    const int answer = box->exec();
    if (!box)
        return 0;
    box->deleteLater();
    return answer;
}

void CommonMsgBox::layOut()
{
    setFixedWidth(kWidth);
    resize(kWidth, height());
    const QRect area = contentsRectOf().adjusted(kInset, 0, -kInset, 0);
    m_titleRect = QFontMetrics(m_titleFont).boundingRect(area, Qt::TextWrapAnywhere, m_title);
    m_textRect = QFontMetrics(m_textFont).boundingRect(area, Qt::TextWrapAnywhere, m_text);
    const QMargins margins = shadowMargins();
    const int h = m_titleRect.height() + m_textRect.height() + 32 + margins.top() + margins.bottom() + 100;
    resize(kWidth, h);
    setMoveRect(rect());
}

void CommonMsgBox::makeButtons()
{
    m_close = new QPushButton(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        connect(button, &QPushButton::clicked, this, &CommonMsgBox::slot_close);
        button->setCursor(Qt::PointingHandCursor);
    }
    m_ok->setFixedSize(80, 32);
    m_cancel->setFixedSize(80, 32);
    const QRect c = contentsRectOf();
    if (m_type == OkOnly) {
        m_cancel->hide();
        m_ok->move(int(c.x() + c.width() / 2.0 - m_ok->width() / 2.0), c.y() + c.height() - kInset - m_ok->height());
    } else {
        const double middle = c.x() + c.width() / 2.0;
        m_ok->move(int(middle - 4 - m_ok->width()), c.y() + c.height() - kInset - m_ok->height());
        m_cancel->move(int(middle + 4), c.y() + c.height() - kInset - m_cancel->height());
    }
    m_close->setStyleSheet(HV::MessengerUI::CSS::make4StepImageStyle(
        QStringLiteral("btn_popup_close_nor.png"), QStringLiteral("btn_popup_close_nor.png"),
        QStringLiteral("btn_popup_close_hover.png"), QStringLiteral("btn_popup_close_press.png")));
    const QPixmap closePicture(getBtnImagePath() + QStringLiteral("btn_popup_close_nor.png"));
    m_close->setFixedSize(closePicture.size());
    m_ok->setText(m_okCaption);
    m_ok->setStyleSheet(HV::MessengerUI::CSS::Instance()->getPushButtonStyle("common_result"));
    if (m_type == OkCancel) {
        m_cancel->setText(m_cancelCaption);
        m_cancel->setStyleSheet(HV::MessengerUI::CSS::Instance()->getPushButtonStyle("common_result_cancel"));
    }
    // The buttons lie on the body, above the content widget made before them.
    for (QPushButton* button : buttons)
        button->raise();
}

void CommonMsgBox::resizeEvent(QResizeEvent* event)
{
    if (m_close) {
        const QRect c = contentsRectOf();
        m_close->move(c.x() + c.width() - kInset - m_close->width() / 2, 15);
    }
    ShadowWidget::resizeEvent(event);
}

void CommonMsgBox::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

void CommonMsgBox::showEvent(QShowEvent* event)
{
    if (m_parent) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        const int index = screenOfWidget(m_parent);
        QScreen* screen = index >= 0 && index < screens.size() ? screens.at(index) : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const QWidget* holder = m_parent->nativeParentWidget();
        const QRect r = holder ? holder->geometry() : m_parent->geometry();
        const QPoint centre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        const QRect placed(centre.x() - width() / 2, centre.y() - height() / 2, width(), height());
        if (available.contains(placed, true))
            move(placed.topLeft());
        else
            move((available.left() + available.right()) / 2 - width() / 2,
                 (available.top() + available.bottom()) / 2 - height() / 2);
    }
    ShadowWidget::showEvent(event);
}

void CommonMsgBox::paintContent(QPainter* painter, const QRect& r)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_titleFont);
    painter->setPen(QColor(0x33, 0x33, 0x33));
    const QRect titleBox(int(r.x() + r.width() / 2.0 - m_titleRect.width() / 2.0), shadowMargins().top() + kInset,
                         m_titleRect.width(), m_titleRect.height());
    painter->drawText(titleBox, Qt::AlignCenter | Qt::TextWrapAnywhere, m_title);
    painter->setFont(m_textFont);
    painter->setPen(QColor(QStringLiteral("#666666")));
    const QRect textBox(int(r.x() + r.width() / 2.0 - m_textRect.width() / 2.0),
                        titleBox.top() + m_titleRect.height() + 15, m_textRect.width(), m_textRect.height());
    painter->drawText(textBox, Qt::AlignCenter | Qt::TextWrapAnywhere, m_text);
}

void CommonMsgBox::slot_close() { done(sender() == m_ok ? 1 : 0); }
