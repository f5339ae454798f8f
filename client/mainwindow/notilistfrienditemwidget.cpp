#include "notilistfrienditemwidget.h"

#include "notiwidget.h"

#include "mainwindow.h"

NotiListFriendItemWidget::NotiListFriendItemWidget(QWidget* parent, NotiWidget* owner)
    : NotiListItemWidget(parent, owner)
{
}

QString NotiListFriendItemWidget::getMessage(int, int)
{
    return QStringLiteral("<span style=\"color:#333333; font-size:9pt; \"><b>%1</b></span>"
                          "<span style=\"color:#666666; font-size:9pt;\">%2</span>")
        .arg(m_nickname.toHtmlEscaped(), tr("added you as friend.").toHtmlEscaped());
}

QString NotiListFriendItemWidget::getTypeName()
{
    return tr("Friend");
}

void NotiListFriendItemWidget::execute()
{
    if (MainWindow* window = MainWindow::registered()) {
        const QString jid = m_data.toString();
        const QString nickname = m_nickname;
        QMetaObject::invokeMethod(
            window, [window, jid, nickname] { window->activeFriendReqMsgBox(jid, nickname); }, Qt::QueuedConnection);
    }
    if (owner())
        owner()->close();
}
