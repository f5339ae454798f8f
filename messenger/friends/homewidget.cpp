#include "homewidget.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhub.h"
#include "messenger/widgets/loadingwidget.h"

namespace HV {
namespace MessengerUI {

HomeWidget::HomeWidget(QWidget* parent, HVMsgLibInterface* bridge) : QWidget(parent), m_bridge(bridge)
{
    if (m_bridge)
        connectBridge();
}

void HomeWidget::connectBridge()
{
    using B = HVMsgLibInterface;
    using H = HomeWidget;
    B* b = m_bridge;
    connect(b, &B::signal_OnConnect, this, &H::slot_OnConnect);
    connect(b, &B::signal_OnDisConnect, this, &H::slot_OnDisconnect);
    connect(b, &B::signal_OnDisconnectResult, this, &H::slot_OnDisconnectResult);
    connect(b, &B::signal_OnFriendAdded, this, &H::slot_OnFriendAdded);
    connect(b, &B::signal_OnFriendRemoved, this, &H::slot_OnFriendRemoved);
    connect(b, &B::signal_OnMyPresence, this, &H::slot_OnMyPresence);
    connect(b, &B::signal_OnUserInfo, this, &H::slot_OnUserInfo);
    connect(b, &B::signal_OnFriendList, this, &H::slot_OnFriendList);
    connect(b, &B::signal_OnFriendPresence, this, &H::slot_OnFriendPresence);
    connect(b, &B::signal_OnFriendUpdated, this, &H::slot_OnFriendUpdated);
    connect(b, &B::signal_OnFriendAddRequest, this, &H::slot_OnFriendAddRequest);
    connect(b, &B::signal_OnFriendPresenceOfGame, this, &H::slot_OnFriendPresenceOfGame);
    connect(b, &B::signal_OnGetGameFriendRecommend, this, &H::slot_OnGetGameFriendRecommend);
    connect(b, &B::signal_OnSysMsgChangeNickName, this, &H::slot_OnSysMsgChangeNickName);
    connect(b, &B::signal_OnSysMsgChangeProfileImage, this, &H::slot_OnSysMsgChangeProfileImage);
    connect(b, &B::signal_OnSysMsgPushNotice, this, &H::slot_OnSysMsgPushNotice);
    connect(b, &B::signal_OnSysMsgChangeGamePresence, this, &H::slot_OnSysMsgChangeGamePresence);
    connect(b, &B::signal_OnSysMsgAdminMessage, this, &H::slot_OnSysMsgAdminMessage);
    connect(b, &B::signal_OnGetShortMsgList, this, &H::slot_OnGetShortMsgList);
    connect(b, &B::signal_OnAddBlockingUser, this, &H::slot_OnAddBlockingUser);
    connect(b, &B::signal_OnRemoveBlockingUser, this, &H::slot_OnRemoveBlockingUser);
    connect(b, &B::signal_OnSysMsgP2P, this, &H::slot_OnSysMsgP2P, Qt::DirectConnection);
}

void HomeWidget::ShowLoading(bool show, int state)
{
    m_loadingShown = show;
    m_loadingState = state;
    if (!m_loading)
        return;
    m_loading->setState(state);
    if (show) {
        m_loading->show();
        m_loading->raise();
    } else {
        m_loading->hide();
    }
}

void HomeWidget::SetPanelFixed(bool fixed)
{
    if (MessengerHub* m = getMessengerContext()->mediator)
        m->setPanelFixed(fixed, false);
}

void HomeWidget::slot_OnConnect() { OnConnectionChanged(true); }
void HomeWidget::slot_OnDisconnect() { OnConnectionChanged(false); }
void HomeWidget::slot_OnDisconnectResult(const std::string&) {}
void HomeWidget::slot_OnFriendAdded(const std::string&) {}
void HomeWidget::slot_OnFriendRemoved(const std::string&) {}
void HomeWidget::slot_OnFriendList(const HV::Messenger::FriendMap&) {}
void HomeWidget::slot_OnFriendPresence(const std::string&, HV::Messenger::PresenceStateType) {}
void HomeWidget::slot_OnMyPresence(const std::string&, HV::Messenger::PresenceStateType) {}
void HomeWidget::slot_OnUserInfo(const std::string&, const std::wstring&, const std::string&) {}
void HomeWidget::slot_OnFriendUpdated(const std::string&) {}
void HomeWidget::slot_OnFriendAddRequest(const std::string&, const std::wstring&, const std::string&) {}
void HomeWidget::slot_OnFriendPresenceOfGame(const std::string&, const std::string&, const std::string&,
                                             const std::string&)
{
}
void HomeWidget::slot_OnGetGameFriendRecommend(bool, HV::Messenger::GameFriendInfo&) {}
void HomeWidget::slot_OnSysMsgChangeNickName(const std::string&, const std::wstring&) {}
void HomeWidget::slot_OnSysMsgChangeProfileImage(const std::string&, const std::string&) {}
void HomeWidget::slot_OnSysMsgPushNotice(const std::string&) {}
void HomeWidget::slot_OnSysMsgChangeGamePresence(const std::string&, const std::wstring&, const std::string&,
                                                 const std::string&)
{
}
void HomeWidget::slot_OnSysMsgAdminMessage(HV::Messenger::roomIndex, const std::wstring&) {}
void HomeWidget::slot_OnGetShortMsgList(bool, HV::Messenger::ShortMsgInfoList&) {}
void HomeWidget::slot_OnAddBlockingUser(const std::string&) {}
void HomeWidget::slot_OnRemoveBlockingUser(const std::string&) {}
void HomeWidget::slot_OnSysMsgP2P(const char*, unsigned short, const char*, unsigned short, const char*, unsigned short)
{
}

} // namespace MessengerUI
} // namespace HV
