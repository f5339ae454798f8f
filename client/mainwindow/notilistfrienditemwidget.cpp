#include "notilistfrienditemwidget.h"

#include "notiwidget.h"

#include "client/gameinstall/commandfacade.h"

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
    if (QObject* window = CommandFacade::Instance().mainWindowTarget())
        QMetaObject::invokeMethod(window, "activeFriendReqMsgBox", Qt::QueuedConnection, Q_ARG(QString, m_data.toString()),
                                  Q_ARG(QString, m_nickname));
    if (owner())
        owner()->close();
}
