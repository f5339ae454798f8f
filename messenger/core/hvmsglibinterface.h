#pragma once

#include "hvmessengerexport.h"

#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/chattingcallbackhandler.h"
#include "platform/messengerlib/messengerclient.h"

#include <QObject>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class MessengerHub;
// Named without their namespace, so the meta-object answers "CallBackHandler" and
// "ChattingCallBackHandler" as the client asks for them.
using HV::Messenger::CallBackHandler;
using HV::Messenger::ChattingCallBackHandler;

// The messenger's only link to the messaging layer. It owns the one MessengerClient, forwards
// every request to it and turns each of its callbacks into a signal named "signal_" plus the
// callback's name, always emitted on the thread the bridge was made on (the GUI thread): a
// callback from another thread is carried over with copies of its arguments (CustomEvent).
// signal_OnSysMsgP2P is the exception: it is emitted at once on the calling thread.
class HVMESSENGER_EXPORT HVMsgLibInterface : public QObject, public CallBackHandler, public ChattingCallBackHandler
{
    Q_OBJECT

public:
    HVMsgLibInterface(MessengerHub* mediator, QObject* parent);
    ~HVMsgLibInterface() override;

    void Connect(const std::string& host, const std::string& jid, const std::string& accessToken);
    void SetPassword(std::string accessToken);
    void DisConnect();

    void RequestChangeMyPresence(HV::Messenger::PresenceStateType presence);
    void RequestUserInfo(std::string& id);
    void RequestAddFriend(std::string id, std::wstring& greeting);
    void RequestRemoveFriend(std::string id);
    void ResponseAddFriend(bool accepted, std::string id);
    bool RequestUpdateFriendGroup(const std::string& id, const std::list<std::wstring>& groups);
    void RequestGetFriendCategoryList();
    void RequestSetFriendCategoryList(const HV::Messenger::FriendGroupInfo& info);
    void RequestAddBlockingUser(const std::string& id);
    void RequestRestoreBlockingUser(const std::string& id);
    void RequestRestoreAllBlockingUser();
    void RequestBlockingList();
    void RequestBlockingListDetail();
    void RequestLastActivity(const std::string& id);
    void RequestSearchUser(const std::string& key, const std::string& page, HV::Messenger::SearchKeyTypes type);
    void RequestGetGameFriendRecommend(const std::string& id, const std::string& gameNo);
    void RequestGetShortMsgList(const std::string& id);
    void RequestSetSortMsgList(const std::string& id, std::list<HV::Messenger::ShortMsgInfo>& list);
    void RequestGetVoiceServerInfo();

    int StartChat(const std::string& id, HV::Messenger::ChatSessionType type);
    void EndChat(int room);
    void SendMsg(int room, const std::wstring& text);
    void ChangeChatState(int& room, HV::Messenger::ChatStateTypes state);
    void SetVoiceInfo(int room, const std::string& host, const unsigned short& port);
    void InviteUser(int room, const std::string& id, const std::string& reason);
    void UpdateSubject(int room, const std::wstring& subject);
    bool UpdateUserAffiliation(int room, const std::wstring& nickName, HV::Messenger::RoomAffiliations affiliation);
    void PostSysMsgForInvite(int room, std::wstring& text);
    void PostSysMsgForScreenShot(int room, std::string fromId, std::string time, std::vector<std::wstring>& urls,
                                 std::wstring text, int flag);
    void PostSysMsgForVoiceInvite(int room, std::list<std::string> ids, std::string host, int port, int channel,
                                  const std::string& fromId, std::wstring& text);
    void PosSysMsgForDeleteVoiceInvite(int room, const std::string& voiceRoomId, const std::string& fromId);
    void PostSysMsgVoiceChatChangeParent(const std::string& roomId, const std::string& parentRoomId);
    void PostSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
                       const char* msg, unsigned short msgLength);

    HV::Messenger::LoginInfo* GetLoginInfo() const;
    HV::Messenger::FriendMap* GetFriendData() const;
    std::list<std::string>* GetDiscoItems() const;
    HV::Messenger::FriendMap GetFriends();
    HV::Messenger::FriendMap GetNotFriends();
    HV::Messenger::ChatRoomInfo GetChatRoomInfo(int& room);
    void GetIDParse(const std::string& fullId, std::string& id, std::string& server);
    std::string GetMakeMultiRoomName();

signals:
    void signal_OnConnect();
    void signal_OnDisConnect();
    void signal_OnDisconnectResult(const std::string& result);
    void signal_OnFriendAdded(const std::string& id);
    void signal_OnFriendRemoved(const std::string& id);
    void signal_OnFriendUpdated(const std::string& id);
    void signal_OnFriendUnsubscribed(const std::string& id);
    void signal_OnFriendList(HV::Messenger::FriendMap friendData);
    void signal_OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType);
    void signal_OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle, const std::string& gameCode, const std::string& gameStatus);
    void signal_OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType);
    void signal_OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string& createTime);
    void signal_OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result);
    void signal_OnFriendAddResponse(bool success);
    void signal_OnFriendRemoveRequestResult(bool success, const std::string& id, const std::string& result);
    void signal_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl);
    void signal_OnBlockingUserListDetail(std::list<HV::Messenger::BlockingUserInfo>& blockingUser);
    void signal_OnAddBlockingUser(const std::string& id);
    void signal_OnRemoveBlockingUser(const std::string& id);
    void signal_OnRemoveAllBlockingUser();
    void signal_OnLastActivity(const std::string& id, long& second);
    void signal_OnDiscoItems(const std::list<std::string>& items);
    void signal_OnSearchResult(HV::Messenger::ErrorType error, const std::string& searchKey, const HV::Messenger::SearchKeyTypes& type, const std::string& requestPage, std::list<HV::Messenger::SearchInfoResult>& searchResult);
    void signal_OnGetFirendCategoryList(bool success, HV::Messenger::FriendGroupInfoList& groupInfo);
    void signal_OnSetFriendCategoryList(bool success, const std::string& id);
    void signal_OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& shortMsgInfo);
    void signal_OnSetShortMsgList(bool success);
    void signal_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo);
    void singal_OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port);
    void signal_OnLog(const std::string& logData);
    void signal_OnReceiveMessage(HV::Messenger::roomIndex index, const std::string& id, const std::wstring& message);
    void signal_OnChatState(HV::Messenger::roomIndex index, const std::string& id, HV::Messenger::ChatStateTypes chatStateType);
    void signal_OnRoomCreation(HV::Messenger::roomIndex index);
    void signal_OnRoomJoined(HV::Messenger::roomIndex index);
    void signal_OnInvitationFromMultiChat(const std::string& roomID, const std::string& invitanteID, const std::string& messageOfInvitation, const std::string& password);
    void signal_OnUpdateJoinState(HV::Messenger::roomIndex index, const std::string& id, const std::wstring& nickName, HV::Messenger::JoinState& state, HV::Messenger::RoomAffiliations affiliations);
    void signal_OnUpdateSubject(HV::Messenger::roomIndex index, const std::wstring& subject);
    void signal_OnReceiveMessage(HV::Messenger::roomIndex index, const std::string& id, const std::wstring& nickName, const std::wstring& message);
    void signal_OnSysMsgInviteUser(HV::Messenger::roomIndex index, std::wstring& msg);
    void signal_OnSysMsgScreenShot(HV::Messenger::roomIndex index, const std::string& fromId, const std::string& imgCount, const std::string& time, const std::vector<std::wstring>& imgUrl);
    void signal_OnSysMsgForVoiceInvite(HV::Messenger::roomIndex index, const std::string& roomID, const std::string& voiceServerIp, const std::string& voiceServerPort, const std::string& voiceRoomId, const std::wstring& message, const std::string& fromJid);
    void signal_OnSysMsgForvoiceInviteCancel(HV::Messenger::roomIndex index, const std::string& roomID, const std::string& fromID);
    void signal_OnSysMsgForVoiceChangeParent(HV::Messenger::roomIndex index, const std::string& parentRoomID);
    void signal_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName);
    void signal_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl);
    void signal_OnSysMsgPushNotice(const std::string& notice);
    void signal_OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle, const std::string& gameCode, const std::string& status);
    void signal_OnSysMsgAdminMessage(HV::Messenger::roomIndex index, const std::wstring& message);
    void signal_OnSysMsgBothHelp(HV::Messenger::roomIndex index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number);
    void signal_OnSysMsgBothHelpGift(HV::Messenger::roomIndex index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number);
    void signal_OnSysMsgBothHelpCharge(HV::Messenger::roomIndex index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number);
    void signal_OnSysMsgBothHelpDice(HV::Messenger::roomIndex index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number);
    void signal_OnSysMsgBotCountDown(HV::Messenger::roomIndex index, const std::string& countDown);
    void signal_OnSysMsgBotDiceStart(HV::Messenger::roomIndex index, const std::wstring& starterNickName, const std::string& limiteTime, const std::wstring& msg);
    void signal_OnSysMsgBotDicePlay(HV::Messenger::roomIndex index, const std::string& playerId, const std::list<std::string>& dice, const std::string& sum);
    void signal_OnSysMsgBotDiceResult(HV::Messenger::roomIndex index, const std::list<HV::Messenger::DiceResultElement>& resultElement, const std::wstring& msg);
    void signal_OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength, const char* msg, unsigned short msgLength);

protected:
    void customEvent(QEvent* event) override;

private:
    void Initialize();
    void Finalize();
    // Posts the bound callback to the bridge's thread and returns true; false when the caller
    // is on that thread already, and the callback then emits at once.
    bool TransperThread(std::function<void()> function, const char* name);

    void OnConnect() override;
    void OnDisconnect() override;
    void OnDisconnectResult(const std::string& result) override;
    void OnFriendAdded(const std::string& id) override;
    void OnFriendRemoved(const std::string& id) override;
    void OnFriendUpdated(const std::string& id) override;
    void OnFriendUnsubscribed(const std::string& id) override;
    void OnFriendList(HV::Messenger::FriendMap friendData) override;
    void OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType) override;
    void OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle, const std::string& gameCode, const std::string& gameStatus) override;
    void OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType) override;
    void OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string& createTime) override;
    void OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result) override;
    void OnFriendAddResponse(bool success) override;
    void OnFirnedDeleteRequestResult(bool success, const std::string& id, const std::string& result) override;
    void OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl) override;
    void OnBlockingUserListDetail(std::list<HV::Messenger::BlockingUserInfo>& blockingUser) override;
    void OnAddBlockingUser(const std::string& id) override;
    void OnRemoveBlockingUser(const std::string& id) override;
    void OnRemoveAllBlockingUser() override;
    void OnLastActivity(const std::string& id, long& second) override;
    void OnDiscoItems(const std::list<std::string>& items) override;
    void OnSearchResult(HV::Messenger::ErrorType error, const std::string& searchKey, const HV::Messenger::SearchKeyTypes& type, const std::string& requestPage, std::list<HV::Messenger::SearchInfoResult>& searchResult) override;
    void OnGetFirendCategoryList(bool success, HV::Messenger::FriendGroupInfoList& groupInfo) override;
    void OnSetFriendCategoryList(bool success, const std::string& id) override;
    void OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& shortMsgInfo) override;
    void OnSetShortMsgList(bool success) override;
    void OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo) override;
    void OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port) override;
    void OnReceiveMessage(int index, const std::string& id, const std::wstring& message) override;
    void OnChatState(int index, const std::string& id, HV::Messenger::ChatStateTypes chatStateType) override;
    void OnRoomCreation(int index) override;
    void OnRoomJoined(int index) override;
    void OnInvitationFromMultiChat(const std::string& roomID, const std::string& invitanteID, const std::string& messageOfInvitation, const std::string& password) override;
    void OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName, HV::Messenger::JoinState& state, HV::Messenger::RoomAffiliations affiliations) override;
    void OnUpdateSubject(int index, const std::wstring& subject) override;
    void OnReceiveMessage(int index, const std::string& id, const std::wstring& nickName, const std::wstring& message) override;
    void OnSysMsgInviteUser(int index, std::wstring& msg) override;
    void OnSysMsgScreenShot(int index, const std::string& fromId, const std::string& imgCount, const std::string& time, const std::vector<std::wstring>& imgUrl) override;
    void OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string& voiceServerIp, const std::string& voiceServerPort, const std::string& voiceRoomId, const std::wstring& message, const std::string& fromJid) override;
    void OnSysMsgForvoiceInviteCancel(int index, const std::string& roomID, const std::string& fromID) override;
    void OnSysMsgForVoiceChangeParent(int index, const std::string& parentRoomID) override;
    void OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName) override;
    void OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl) override;
    void OnSysMsgPushNotice(const std::string& notice) override;
    void OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle, const std::string& gameCode, const std::string& status) override;
    void OnSysMsgAdminMessage(int index, const std::wstring& message) override;
    void OnSysMsgBothHelp(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number) override;
    void OnSysMsgBothHelpGift(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number) override;
    void OnSysMsgBothHelpCharge(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number) override;
    void OnSysMsgBothHelpDice(int index, const std::wstring& msg, const std::string& url, const std::list<std::wstring>& number) override;
    void OnSysMsgBotCountDown(int index, const std::string& countDown) override;
    void OnSysMsgBotDiceStart(int index, const std::wstring& starterNickName, const std::string& limiteTime, const std::wstring& msg) override;
    void OnSysMsgBotDicePlay(int index, const std::string& playerId, const std::list<std::string>& dice, const std::string& sum) override;
    void OnSysMsgBotDiceResult(int index, const std::list<HV::Messenger::DiceResultElement>& resultElement, const std::wstring& msg) override;
    void OnLog(const std::string& logData) override;
    void OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength, const char* msg, unsigned short msgLength) override;

    std::unique_ptr<HV::Messenger::MessengerClient> m_client;
    MessengerHub* m_mediator;
};

} // namespace MessengerUI
} // namespace HV
