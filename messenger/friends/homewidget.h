#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QWidget>

#include <string>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;
class LoadingWidget;
class MessengerHub;

// Base of the messenger's home panel in its two forms. It connects the bridge's panel signals
// to its virtual slots once, so a form reacts to an event by overriding the slot.
class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    HomeWidget(QWidget* parent, HVMsgLibInterface* bridge);

    // The loading overlay: 0 "Trying to online", 1 "Maintenance in Progress.", 2 "loading.".
    virtual void ShowLoading(bool show, int state);
    // Keeps the host from folding the panel away while a menu of the panel is open.
    void SetPanelFixed(bool fixed);

    bool isLoadingShown() const { return m_loadingShown; }
    int loadingState() const { return m_loadingState; }

    MessengerHub* mediator = nullptr;

public slots:
    virtual void slot_OnConnect();
    virtual void slot_OnDisconnect();
    virtual void slot_OnDisconnectResult(const std::string& result);
    virtual void slot_OnFriendAdded(const std::string& jid);
    virtual void slot_OnFriendRemoved(const std::string& jid);
    virtual void slot_OnFriendList(const HV::Messenger::FriendMap& friendData);
    virtual void slot_OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType);
    virtual void slot_OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType);
    virtual void slot_OnUserInfo(const std::string& id, const std::wstring& nickName,
                                 const std::string& profileImageUrl);
    virtual void slot_OnFriendUpdated(const std::string& id);
    virtual void slot_OnFriendAddRequest(const std::string& id, const std::wstring& nickName,
                                         const std::string& createTime);
    virtual void slot_OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle,
                                             const std::string& gameCode, const std::string& gameStatus);
    virtual void slot_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo);
    virtual void slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName);
    virtual void slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl);
    virtual void slot_OnSysMsgPushNotice(const std::string& notice);
    virtual void slot_OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle,
                                                 const std::string& gameCode, const std::string& status);
    virtual void slot_OnSysMsgAdminMessage(HV::Messenger::roomIndex index, const std::wstring& message);
    virtual void slot_OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& shortMsgInfo);
    virtual void slot_OnAddBlockingUser(const std::string& id);
    virtual void slot_OnRemoveBlockingUser(const std::string& id);
    // Runs on the messaging layer's thread: no widget may be touched here.
    virtual void slot_OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                                  unsigned short toIdLength, const char* msg, unsigned short msgLength);

protected:
    virtual void CreateWidgets() {}
    virtual void OnConnectionChanged(bool connected) { (void)connected; }
    HVMsgLibInterface* bridge() const { return m_bridge; }
    void setLoadingWidget(LoadingWidget* loading) { m_loading = loading; }
    LoadingWidget* loadingWidget() const { return m_loading; }

private:
    void connectBridge();

    HVMsgLibInterface* m_bridge;
    LoadingWidget* m_loading = nullptr;
    bool m_loadingShown = false;
    int m_loadingState = 0;
};

} // namespace MessengerUI
} // namespace HV
