#pragma once

#include "messengertypes.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace HV {
namespace Messenger {

class CallBackHandler;
class ChattingCallBackHandler;

// The messenger's XMPP client. Made and called on one thread (the GUI thread), which must run a
// Qt event loop: the protocol runs in that loop, and every callback comes from it, after the
// records the getters return have been updated, never from inside a request.
//
// Connection: STARTTLS on the given port, the server's certificate always verified (the
// system's authorities plus the file HVZU_CA_FILE names), SASL with the access token as
// password. The token is never logged. The environment file (HVZU_ENV_FILE, "fields"
// "messengerHost", "messengerPort", "messengerService") may name another server for tests and
// the demo, and the service address whose notices are trusted.
//
// Requests return at once; their outcome arrives through the callback named beside each.
class MessengerClient
{
public:
    MessengerClient();
    ~MessengerClient();  // Finalize
    MessengerClient(const MessengerClient&) = delete;
    MessengerClient& operator=(const MessengerClient&) = delete;

    // Registers the callbacks and makes the session; before any other call.
    ErrorType Initialize(CallBackHandler* handler, ChattingCallBackHandler* chatting);
    // Ends the connection and the session; no callback comes afterwards.
    void Finalize();

    // Drops any connection and connects; OnConnect once signed in, else OnDisconnectResult and
    // OnDisconnect. jid is the user's full id (member number "@" server domain).
    ConnectState Connect(std::string host, std::string jid, std::string accessToken, std::string resource,
                         unsigned short port);
    // Ends the connection; a requested disconnection reports no OnDisconnect.
    void Disconnect();
    // The token for the next sign-in; the running connection stays.
    void SetPassword(std::string accessToken);

    void RequestChangeMyPresence(PresenceStateType presence);          // OnMyPresence
    void RequestUserInfo(const std::string& id);                        // OnUserInfo
    void RequestAddFriend(std::string id, std::wstring greeting);       // OnFriendAddRequestResult
    void RequestRemoveFriend(std::string id);                           // OnFirnedDeleteRequestResult
    void ResponseAddFriend(bool accepted, std::string id);              // OnFriendAddResponse
    // false when id is no known member (nothing is sent); the change comes as OnFriendUpdated.
    bool RequestUpdateFriendGroup(const std::string& id, const std::list<std::wstring>& groups);
    void RequestGetFriendCategoryList();                                // OnGetFirendCategoryList
    void RequestSetFriendCategoryList(const FriendGroupInfo& info);     // OnSetFriendCategoryList
    void RequestAddBlockingUser(const std::string& id);                 // OnAddBlockingUser
    void RequestRestoreBlockingUser(const std::string& id);             // OnRemoveBlockingUser
    void RequestRestoreAllBlockingUser();                               // OnRemoveAllBlockingUser
    void RequestBlockingList();                                         // OnBlockingUserList
    void RequestBlockingListDetail();                                   // OnBlockingUserListDetail
    void RequestLastActivity(const std::string& id);                    // OnLastActivity
    // page: decimal page number from 1.
    void RequestSearchUser(const std::string& key, const std::string& page, SearchKeyTypes type);  // OnSearchResult
    void RequestGetGameFriendRecommend(const std::string& id, std::string gameNo);  // OnGetGameFriendRecommend
    void RequestGetShortMsgList(const std::string& id);                 // OnGetShortMsgList
    void RequestSetSortMsgList(const std::string& id, std::list<ShortMsgInfo> list);  // OnSetShortMsgList
    void RequestGetVoiceServerInfo();                                   // OnGetVoiceServerInfo

    // Opens a session with a peer (single) or a room (multi) and returns its room number;
    // the same number for a session already open; -1 for an empty id or a room address
    // without a server ("" or ending in "@"). A room is joined: OnRoomCreation or OnRoomJoined.
    int StartChat(const std::string& id, ChatSessionType type);
    void EndChat(int room);
    void SendMsg(int room, const std::wstring& text);
    void ChangeChatState(int room, ChatStateTypes state);
    void SetVoiceInfo(int room, const std::string& host, unsigned short port);
    // A mediated invitation through the room; reason as given.
    void InviteUser(int room, const std::string& id, const std::string& reason);
    void UpdateSubject(int room, const std::wstring& subject);  // OnUpdateSubject
    // false when the room or the occupant is unknown.
    bool UpdateUserAffiliation(int room, std::wstring nickName, RoomAffiliations affiliation);

    void PostSysMsgForInvite(int room, std::wstring text);
    void PostSysMsgForScreenShot(int room, std::string fromId, std::string time, std::vector<std::wstring> urls,
                                 std::wstring text, int flag);
    void PostSysMsgForVoiceInvite(int room, std::list<std::string> ids, std::string host, int port, int channel,
                                  const std::string& fromId, std::wstring text);
    void PosSysMsgForDeleteVoiceInvite(int room, std::string voiceRoomId, const std::string& fromId);
    void PostSysMsgVoiceChatChangeParent(std::string roomId, std::string parentRoomId);
    // Sent as the connected account: a from id that is not the user's own is refused.
    void PostSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
                       const char* msg, unsigned short msgLength);

    // Live records, owned by the client; read them on the client's thread, keep no pointer
    // across events.
    LoginInfo* GetLoginInfo() const;
    FriendMap* GetFriendData() const;
    std::list<std::string>* GetDiscoItems() const;  // null before the server's items are known
    FriendMap GetFriends() const;     // relation 8
    FriendMap GetNotFriends() const;  // every other known member
    ChatRoomInfo GetChatRoomInfo(int room) const;
    // Splits at the first "@": member id before, server after ("" without "@").
    void GetIDParse(std::string fullId, std::string& id, std::string& server) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Messenger
} // namespace HV
