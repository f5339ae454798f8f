#include "notiheader.h"

#include "notiheaderbutton.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

NotiHeader::NotiHeader(QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_friend(new NotiHeaderButton(this))
    , m_noti(new NotiHeaderButton(this))
    , m_game(new NotiHeaderButton(this))
    , m_message(new NotiHeaderButton(this))
{
    const QString style = QStringLiteral(
                              "QPushButton{background:#f2f2f2; color:#999999; font-weight:normal; font-size:9pt; font-family:\"%1\"; "
                              "border:none; border-top:1px solid #d9d9d9; border-bottom:1px solid #d9d9d9;}"
                              "QPushButton:checked{background:#ffffff; color:#333333; font-size:9pt; border:none; border-top:2px solid #f0562d;}")
                              .arg(tr("Arial"));
    NotiHeaderButton* buttons[] = {m_friend, m_noti, m_game, m_message};
    for (int id = 0; id < 4; ++id) {
        NotiHeaderButton* button = buttons[id];
        button->setStyleSheet(style);
        button->setFlat(true);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        if (parent)
            button->installEventFilter(parent);
        m_group->addButton(button, id);
    }
    m_group->setExclusive(true);
    m_game->hide();
    m_message->hide();
    m_noti->setText(tr("Noti Message"));
    m_friend->setText(tr("Friend Request"));
    m_noti->setChecked(true);
}

NotiHeaderButton* NotiHeader::button(int id) const
{
    return static_cast<NotiHeaderButton*>(m_group->button(id));
}

QString NotiHeader::countText(int count)
{
    if (count > 99)
        return QStringLiteral("99+");
    return count > 0 ? QString::number(count) : QString();
}

QString NotiHeader::tabMarkup(const QString& name, int count)
{
    return QStringLiteral("<span style=\"color:#333333; font-size:9pt; \">%1</span>").arg(name.toHtmlEscaped())
           + QStringLiteral("<span style=\"color:#069fee; font-size:9pt; \"> %1</span>").arg(countText(count));
}

void NotiHeader::setTab(NotiHeaderButton* button, const QString& name, int count)
{
    QTextDocument document;
    document.setDefaultFont(button->font());
    document.setHtml(tabMarkup(name, count));
    document.setDocumentMargin(0);
    const QSize size = document.size().toSize();
    QPixmap picture(size.isEmpty() ? QSize(1, 1) : size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    document.drawContents(&painter);
    painter.end();
    button->setProperty("tabMarkup", tabMarkup(name, count));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setText(QString());
}

void NotiHeader::setFriendCount(int nCount)
{
    setTab(m_friend, tr("Friend Request"), nCount);
}

void NotiHeader::setNotiCount(int nCount)
{
    setTab(m_noti, tr("Noti Message"), nCount);
}

void NotiHeader::setGameCount(int)
{
    m_game->count = 0;
    m_game->updateBadge();
}

void NotiHeader::setUnreadMsgCount(int)
{
    m_message->count = 0;
    m_message->updateBadge();
}

void NotiHeader::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(QColor(QStringLiteral("#d9d9d9")));
    for (const int x : {14, 142, 270})
        painter.drawLine(x, 32, x, 63);
}

void NotiHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_noti->setGeometry(15, 32, 127, 32);
    m_friend->setGeometry(143, 32, 127, 32);
}
