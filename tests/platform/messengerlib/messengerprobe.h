#pragma once

#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/chattingcallbackhandler.h"
#include "platform/messengerlib/messengerclient.h"

#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace quarn::test {

// One member's messenger client with callbacks written down as lines ("OnFriendAdded 102@localhost"),
// so that tests wait for and assert what the member would have seen. Every callback also checks
// that it came on the client's thread.
class MessengerProbe : public HV::Messenger::CallBackHandler, public HV::Messenger::ChattingCallBackHandler
{
public:
    MessengerProbe();
    ~MessengerProbe() override;

    HV::Messenger::MessengerClient& client() { return *m_client; }
    // Connects and waits for OnConnect.
    bool signIn(const std::string& host, unsigned short port, const std::string& jid, const std::string& token);

    // Waits until a line starting with prefix arrives after the first `from` lines; returns it
    // (empty on time-out).
    std::string waitFor(const std::string& prefix, int ms = 5000, size_t from = 0);
    bool saw(const std::string& prefix, size_t from = 0) const;
    size_t mark() const { return m_lines.size(); }
    const std::vector<std::string>& lines() const { return m_lines; }
    bool allOnOwnThread() const { return m_wrongThread == 0; }

    HV::Messenger::FriendMap lastFriendList;
    std::list<HV::Messenger::FriendGroupInfo> lastCategories;
    std::list<HV::Messenger::ShortMsgInfo> lastShortMessages;
    std::list<HV::Messenger::BlockingUserInfo> lastBlocked;
    std::list<HV::Messenger::SearchInfoResult> lastSearch;
    HV::Messenger::GameFriendInfo lastGameFriends;
    std::string lastP2P;

private:
    void note(const std::string& line);

    // CallBackHandler
    void OnConnect() override;
    void OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& info) override;
    void OnDisconnect() override;
    void OnDisconnectResult(const std::string& result) override;
    void OnFriendAdded(const std::string& id) override;
    void OnFriendRemoved(const std::string& id) override;
    void OnFriendUpdated(const std::string& id) override;
    void OnFriendUnsubscribed(const std::string& id) override;
    void OnFriendList(HV::Messenger::FriendMap friendData) override;
    void OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType) override;
    void OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle, const std::string& gameCode,
                                const std::string& gameStatus) override;
    void OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType) override;
    void OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string& createTime) override;
    void OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result) override;
    void OnFriendAddResponse(bool success) override;
    void OnFirnedDeleteRequestResult(bool success, const std::string& id, const std::string& result) override;
    void OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl) override;
    void OnBlockingUserList(std::list<std::string> blockingUser) override;
    void OnBlockingUserListDetail(std::list<HV::Messenger::BlockingUserInfo>& blockingUser) override;
    void OnAddBlockingUser(const std::string& id) override;
    void OnRemoveBlockingUser(const std::string& id) override;
    void OnRemoveAllBlockingUser() override;
    void OnLastActivity(const std::string& id, long& second) override;
    void OnDiscoItems(const std::list<std::string>& items) override;
    void OnSearchResult(HV::Messenger::ErrorType error, const std::string& searchKey,
                        const HV::Messenger::SearchKeyTypes& type, const std::string& requestPage,
                        std::list<HV::Messenger::SearchInfoResult>& searchResult) override;
    void OnGetFirendCategoryList(bool success, std::list<HV::Messenger::FriendGroupInfo>& groupInfo) override;
    void OnSetFriendCategoryList(bool success, const std::string& id) override;
    void OnGetShortMsgList(bool success, std::list<HV::Messenger::ShortMsgInfo>& shortMsgInfo) override;
    void OnSetShortMsgList(bool success) override;
    void OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port) override;

    // ChattingCallBackHandler
    void OnReceiveMessage(int index, const std::string& id, const std::wstring& nickName,
                          const std::wstring& message) override;
    void OnReceiveMessage(int index, const std::string& id, const std::wstring& message) override;
    void OnChatState(int index, const std::string& id, HV::Messenger::ChatStateTypes chatStateType) override;
    void OnRoomCreation(int index) override;
    void OnRoomJoined(int index) override;
    void OnInvitationFromMultiChat(const std::string& roomID, const std::string& invitanteID,
                                   const std::string& messageOfInvitation, const std::string& password) override;
    void OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName,
                           HV::Messenger::JoinState& state, HV::Messenger::RoomAffiliations affiliations) override;
    void OnUpdateSubject(int index, const std::wstring& subject) override;
    void OnSysMsgInviteUser(int index, std::wstring& msg) override;
    void OnSysMsgScreenShot(int index, const std::string& fromId, const std::string& imgCount, const std::string& time,
                            const std::vector<std::wstring>& imgUrl) override;
    void OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string& voiceServerIp,
                                const std::string& voiceServerPort, const std::string& voiceRoomId,
                                const std::wstring& message, const std::string& fromJid) override;
    void OnSysMsgForvoiceInviteCancel(int index, const std::string& roomID, const std::string& fromID) override;
    void OnSysMsgForVoiceChangeParent(int index, const std::string& parentRoomID) override;
    void OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName) override;
    void OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl) override;
    void OnSysMsgPushNotice(const std::string& notice) override;
    void OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle, const std::string& gameCode,
                                    const std::string& status) override;
    void OnSysMsgAdminMessage(int index, const std::wstring& message) override;
    void OnSysMsgBotCountDown(int index, const std::string& countDown) override;
    void OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
                     const char* msg, unsigned short msgLength) override;

    std::unique_ptr<HV::Messenger::MessengerClient> m_client;
    QThread* m_owner;
    std::vector<std::string> m_lines;
    int m_wrongThread = 0;
};

std::string narrow(const std::wstring& text);

} // namespace quarn::test
