#include "messengerclient.h"

#include "callbackhandler.h"
#include "chattingcallbackhandler.h"

namespace HV {
namespace Messenger {

struct MessengerClient::Private
{
    LoginInfo login;
    FriendMap friends;
};

MessengerClient::MessengerClient() : d(std::make_unique<Private>()) {}
MessengerClient::~MessengerClient() = default;

ErrorType MessengerClient::Initialize(CallBackHandler* handler, ChattingCallBackHandler* chatting)
{
    (void)handler;
    (void)chatting;
    return ERROR_NONE;
}

void MessengerClient::Finalize()
{
}

ConnectState MessengerClient::Connect(std::string host, std::string jid, std::string accessToken, std::string resource, unsigned short port)
{
    (void)host;
    (void)jid;
    (void)accessToken;
    (void)resource;
    (void)port;
    return CONNECT_STARTED;
}

void MessengerClient::Disconnect()
{
}

void MessengerClient::SetPassword(std::string accessToken)
{
    (void)accessToken;
}

void MessengerClient::RequestChangeMyPresence(PresenceStateType presence)
{
    (void)presence;
}

void MessengerClient::RequestUserInfo(const std::string& id)
{
    (void)id;
}

void MessengerClient::RequestAddFriend(std::string id, std::wstring greeting)
{
    (void)id;
    (void)greeting;
}

void MessengerClient::RequestRemoveFriend(std::string id)
{
    (void)id;
}

void MessengerClient::ResponseAddFriend(bool accepted, std::string id)
{
    (void)accepted;
    (void)id;
}

bool MessengerClient::RequestUpdateFriendGroup(const std::string& id, const std::list<std::wstring>& groups)
{
    (void)id;
    (void)groups;
    return false;
}

void MessengerClient::RequestGetFriendCategoryList()
{
}

void MessengerClient::RequestSetFriendCategoryList(const FriendGroupInfo& info)
{
    (void)info;
}

void MessengerClient::RequestAddBlockingUser(const std::string& id)
{
    (void)id;
}

void MessengerClient::RequestRestoreBlockingUser(const std::string& id)
{
    (void)id;
}

void MessengerClient::RequestRestoreAllBlockingUser()
{
}

void MessengerClient::RequestBlockingList()
{
}

void MessengerClient::RequestBlockingListDetail()
{
}

void MessengerClient::RequestLastActivity(const std::string& id)
{
    (void)id;
}

void MessengerClient::RequestSearchUser(const std::string& key, const std::string& page, SearchKeyTypes type)
{
    (void)key;
    (void)page;
    (void)type;
}

void MessengerClient::RequestGetGameFriendRecommend(const std::string& id, std::string gameNo)
{
    (void)id;
    (void)gameNo;
}

void MessengerClient::RequestGetShortMsgList(const std::string& id)
{
    (void)id;
}

void MessengerClient::RequestSetSortMsgList(const std::string& id, std::list<ShortMsgInfo> list)
{
    (void)id;
    (void)list;
}

void MessengerClient::RequestGetVoiceServerInfo()
{
}

int MessengerClient::StartChat(const std::string& id, ChatSessionType type)
{
    (void)id;
    (void)type;
    return -1;
}

void MessengerClient::EndChat(int room)
{
    (void)room;
}

void MessengerClient::SendMsg(int room, const std::wstring& text)
{
    (void)room;
    (void)text;
}

void MessengerClient::ChangeChatState(int room, ChatStateTypes state)
{
    (void)room;
    (void)state;
}

void MessengerClient::SetVoiceInfo(int room, const std::string& host, unsigned short port)
{
    (void)room;
    (void)host;
    (void)port;
}

void MessengerClient::InviteUser(int room, const std::string& id, const std::string& reason)
{
    (void)room;
    (void)id;
    (void)reason;
}

void MessengerClient::UpdateSubject(int room, const std::wstring& subject)
{
    (void)room;
    (void)subject;
}

bool MessengerClient::UpdateUserAffiliation(int room, std::wstring nickName, RoomAffiliations affiliation)
{
    (void)room;
    (void)nickName;
    (void)affiliation;
    return false;
}

void MessengerClient::PostSysMsgForInvite(int room, std::wstring text)
{
    (void)room;
    (void)text;
}

void MessengerClient::PostSysMsgForScreenShot(int room, std::string fromId, std::string time, std::vector<std::wstring> urls, std::wstring text, int flag)
{
    (void)room;
    (void)fromId;
    (void)time;
    (void)urls;
    (void)text;
    (void)flag;
}

void MessengerClient::PostSysMsgForVoiceInvite(int room, std::list<std::string> ids, std::string host, int port, int channel, const std::string& fromId, std::wstring text)
{
    (void)room;
    (void)ids;
    (void)host;
    (void)port;
    (void)channel;
    (void)fromId;
    (void)text;
}

void MessengerClient::PosSysMsgForDeleteVoiceInvite(int room, std::string voiceRoomId, const std::string& fromId)
{
    (void)room;
    (void)voiceRoomId;
    (void)fromId;
}

void MessengerClient::PostSysMsgVoiceChatChangeParent(std::string roomId, std::string parentRoomId)
{
    (void)roomId;
    (void)parentRoomId;
}

void MessengerClient::PostSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength, const char* msg, unsigned short msgLength)
{
    (void)fromId;
    (void)fromIdLength;
    (void)toId;
    (void)toIdLength;
    (void)msg;
    (void)msgLength;
}

LoginInfo* MessengerClient::GetLoginInfo() const
{
    return &d->login;
}

FriendMap* MessengerClient::GetFriendData() const
{
    return &d->friends;
}

std::list<std::string>* MessengerClient::GetDiscoItems() const
{
    return nullptr;
}

FriendMap MessengerClient::GetFriends() const
{
    return {};
}

FriendMap MessengerClient::GetNotFriends() const
{
    return {};
}

ChatRoomInfo MessengerClient::GetChatRoomInfo(int room) const
{
    (void)room;
    return {};
}

void MessengerClient::GetIDParse(std::string fullId, std::string& id, std::string& server) const
{
    (void)fullId;
    (void)id;
    (void)server;
}

} // namespace Messenger
} // namespace HV
