#include "notilistfrienditemwidget.h"

#include "notiwidget.h"

#include "mainwindow.h"

NotiListFriendItemWidget::NotiListFriendItemWidget(QWidget* parent, NotiWidget* owner)
    : NotiListItemWidget(parent, owner)
{
}

QString NotiListFriendItemWidget::getMessage(int, int)
{
    // One sentence with the name in its place, so that each language puts it where it reads well.
    // The request waits for the member's answer: nobody is anyone's friend yet.
    const QString name = QStringLiteral("<b style=\"color:#333333;\">%1</b>").arg(m_nickname.toHtmlEscaped());
    return QStringLiteral("<span style=\"color:#666666; font-size:9pt;\">%1</span>")
        .arg(tr("%1 sent you a friend request.").toHtmlEscaped().replace(QLatin1String("%1"), name));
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
