#include "homeexpandwidget.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/imediator.h"
#include "messenger/core/messengercontext.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace HV {
namespace MessengerUI {

HomeExpandWidget::HomeExpandWidget(QWidget* parent, HVMsgLibInterface* bridge) : HomeWidget(parent, bridge)
{
    getMessengerContext()->homeWidget = this;
    if (!bridge)
        return;
    connect(bridge, &HVMsgLibInterface::signal_OnSysMsgPushNotice, this, &HomeExpandWidget::slot_OnSysMsgPushNotice);
    connect(bridge, &HVMsgLibInterface::signal_OnSysMsgChangeNickName, this,
            &HomeExpandWidget::slot_OnSysMsgChangeNickName);
    connect(bridge, &HVMsgLibInterface::signal_OnSysMsgChangeProfileImage, this,
            &HomeExpandWidget::slot_OnSysMsgChangeProfileImage);
    connect(bridge, &HVMsgLibInterface::signal_OnGetShortMsgList, this, &HomeExpandWidget::slot_OnGetShortMsgList);
}

HomeExpandWidget::~HomeExpandWidget()
{
    if (getMessengerContext()->homeWidget == this)
        getMessengerContext()->homeWidget = nullptr;
}

void HomeExpandWidget::ChangeMyPresence(int state)
{
    if (bridge())
        bridge()->RequestChangeMyPresence(static_cast<HV::Messenger::PresenceStateType>(state));
}

void HomeExpandWidget::slot_OnSysMsgPushNotice(const std::string& notice)
{
    if (IMediator* m = getMessengerContext()->mediator)
        m->pushData(notice.c_str(), int(notice.size()));
}

bool HomeExpandWidget::isOwnId(const std::string& id) const
{
    const HV::Messenger::LoginInfo* login = bridge() ? bridge()->GetLoginInfo() : nullptr;
    return login && login->jid == id;
}

void HomeExpandWidget::pushLauncherCommand(const QString& command, const QString& value)
{
    IMediator* m = getMessengerContext()->mediator;
    if (!m)
        return;
    const QJsonObject launcher{{QStringLiteral("sender_type"), QStringLiteral("service")},
                               {QStringLiteral("sender"), QStringLiteral("messenger")},
                               {QStringLiteral("type"), QStringLiteral("command")},
                               {QStringLiteral("command"), command},
                               {QStringLiteral("value"), value}};
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("launcher"), launcher}}).toJson(QJsonDocument::Compact);
    m->pushData(text.constData(), text.size());
}

void HomeExpandWidget::slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName)
{
    if (isOwnId(id))
        pushLauncherCommand(QStringLiteral("nicknamechange"), QString::fromStdWString(newNickName));
}

void HomeExpandWidget::slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl)
{
    if (isOwnId(id))
        pushLauncherCommand(QStringLiteral("profileimagechange"), QString::fromStdString(newProfileUrl));
}

void HomeExpandWidget::slot_OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& list)
{
    if (success)
        shortMsgList = list;
}

} // namespace MessengerUI
} // namespace HV
