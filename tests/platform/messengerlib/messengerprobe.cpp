#include "messengerprobe.h"

#include <QString>
#include <QTest>

namespace quarn::test {

using namespace HV::Messenger;

std::string narrow(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

MessengerProbe::MessengerProbe() : m_client(std::make_unique<MessengerClient>()), m_owner(QThread::currentThread())
{
    m_client->Initialize(this, this);
}

MessengerProbe::~MessengerProbe()
{
    m_client->Finalize();
}

bool MessengerProbe::signIn(const std::string& host, unsigned short port, const std::string& jid,
                            const std::string& token)
{
    const size_t from = mark();
    m_client->Connect(host, jid, token, "windows_HV", port);
    return !waitFor("OnConnect", 10000, from).empty();
}

void MessengerProbe::note(const std::string& line)
{
    if (QThread::currentThread() != m_owner)
        ++m_wrongThread;
    m_lines.push_back(line);
}

bool MessengerProbe::saw(const std::string& prefix, size_t from) const
{
    for (size_t i = from; i < m_lines.size(); ++i) {
        if (m_lines[i].rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

std::string MessengerProbe::waitFor(const std::string& prefix, int ms, size_t from)
{
    std::string found;
    [[maybe_unused]] const bool arrived = QTest::qWaitFor(
        [&] {
            for (size_t i = from; i < m_lines.size(); ++i) {
                if (m_lines[i].rfind(prefix, 0) == 0) {
                    found = m_lines[i];
                    return true;
                }
            }
            return false;
        },
        ms);
    return found;
}

void MessengerProbe::OnConnect() { note("OnConnect"); }
void MessengerProbe::OnDisconnect() { note("OnDisconnect"); }
void MessengerProbe::OnDisconnectResult(const std::string& result) { note("OnDisconnectResult " + result); }
void MessengerProbe::OnFriendAdded(const std::string& id) { note("OnFriendAdded " + id); }
void MessengerProbe::OnFriendRemoved(const std::string& id) { note("OnFriendRemoved " + id); }
void MessengerProbe::OnFriendUpdated(const std::string& id) { note("OnFriendUpdated " + id); }
void MessengerProbe::OnFriendUnsubscribed(const std::string& id) { note("OnFriendUnsubscribed " + id); }
void MessengerProbe::OnFriendList(FriendMap friendData)
{
    lastFriendList = friendData;
    note("OnFriendList " + std::to_string(friendData.size()));
}
void MessengerProbe::OnFriendPresence(const std::string& id, PresenceStateType presenceType)
{
    note("OnFriendPresence " + id + " " + std::to_string(presenceType));
}
void MessengerProbe::OnFriendPresenceOfGame(const std::string& id, const std::string& gameTitle,
                                            const std::string& gameCode, const std::string& gameStatus)
{
    note("OnFriendPresenceOfGame " + id + " " + gameTitle + " " + gameCode + " " + gameStatus);
}
void MessengerProbe::OnMyPresence(const std::string& id, PresenceStateType presenceType)
{
    note("OnMyPresence " + id + " " + std::to_string(presenceType));
}
void MessengerProbe::OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string&)
{
    note("OnFriendAddRequest " + id + " " + narrow(nickName));
}
void MessengerProbe::OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result)
{
    note("OnFriendAddRequestResult " + std::to_string(success) + " " + id + " " + result);
}
void MessengerProbe::OnFriendAddResponse(bool success) { note("OnFriendAddResponse " + std::to_string(success)); }
void MessengerProbe::OnFirnedDeleteRequestResult(bool success, const std::string& id, const std::string&)
{
    note("OnFirnedDeleteRequestResult " + std::to_string(success) + " " + id);
}
void MessengerProbe::OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& url)
{
    note("OnUserInfo " + id + " " + narrow(nickName) + " " + url);
}
void MessengerProbe::OnBlockingUserList(std::list<std::string> blockingUser)
{
    note("OnBlockingUserList " + std::to_string(blockingUser.size()));
}
void MessengerProbe::OnBlockingUserListDetail(std::list<BlockingUserInfo>& blockingUser)
{
    lastBlocked = blockingUser;
    note("OnBlockingUserListDetail " + std::to_string(blockingUser.size()));
}
void MessengerProbe::OnAddBlockingUser(const std::string& id) { note("OnAddBlockingUser " + id); }
void MessengerProbe::OnRemoveBlockingUser(const std::string& id) { note("OnRemoveBlockingUser " + id); }
void MessengerProbe::OnRemoveAllBlockingUser() { note("OnRemoveAllBlockingUser"); }
void MessengerProbe::OnLastActivity(const std::string& id, long& second)
{
    note("OnLastActivity " + id + " " + std::to_string(second));
}
void MessengerProbe::OnDiscoItems(const std::list<std::string>& items)
{
    std::string line = "OnDiscoItems";
    for (const std::string& item : items)
        line += " " + item;
    note(line);
}
void MessengerProbe::OnSearchResult(ErrorType error, const std::string& searchKey, const SearchKeyTypes&,
                                    const std::string& requestPage, std::list<SearchInfoResult>& searchResult)
{
    lastSearch = searchResult;
    note("OnSearchResult " + std::to_string(error) + " " + searchKey + " " + requestPage + " " +
         std::to_string(searchResult.size()));
}
void MessengerProbe::OnGetGameFriendRecommend(bool success, GameFriendInfo& info)
{
    lastGameFriends = info;
    note("OnGetGameFriendRecommend " + std::to_string(success) + " " + std::to_string(info.gameNo) + " " +
         std::to_string(info.friends.size()));
}
void MessengerProbe::OnGetFirendCategoryList(bool success, std::list<FriendGroupInfo>& groupInfo)
{
    lastCategories = groupInfo;
    note("OnGetFirendCategoryList " + std::to_string(success));
}
void MessengerProbe::OnSetFriendCategoryList(bool success, const std::string& id)
{
    note("OnSetFriendCategoryList " + std::to_string(success) + " " + id);
}
void MessengerProbe::OnGetShortMsgList(bool success, std::list<ShortMsgInfo>& shortMsgInfo)
{
    lastShortMessages = shortMsgInfo;
    note("OnGetShortMsgList " + std::to_string(success));
}
void MessengerProbe::OnSetShortMsgList(bool success) { note("OnSetShortMsgList " + std::to_string(success)); }
void MessengerProbe::OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port)
{
    note("OnGetVoiceServerInfo " + std::to_string(success) + " " + domain + " " + port);
}

void MessengerProbe::OnReceiveMessage(int index, const std::string& id, const std::wstring& nickName,
                                      const std::wstring& message)
{
    note("OnReceiveMessage4 " + std::to_string(index) + " " + id + " " + narrow(nickName) + " " + narrow(message));
}
void MessengerProbe::OnReceiveMessage(int index, const std::string& id, const std::wstring& message)
{
    note("OnReceiveMessage " + std::to_string(index) + " " + id + " " + narrow(message));
}
void MessengerProbe::OnChatState(int index, const std::string& id, ChatStateTypes chatStateType)
{
    note("OnChatState " + std::to_string(index) + " " + id + " " + std::to_string(chatStateType));
}
void MessengerProbe::OnRoomCreation(int index) { note("OnRoomCreation " + std::to_string(index)); }
void MessengerProbe::OnRoomJoined(int index) { note("OnRoomJoined " + std::to_string(index)); }
void MessengerProbe::OnInvitationFromMultiChat(const std::string& roomID, const std::string& invitanteID,
                                               const std::string& messageOfInvitation, const std::string&)
{
    note("OnInvitationFromMultiChat " + roomID + " " + invitanteID + " " + messageOfInvitation);
}
void MessengerProbe::OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName,
                                       JoinState& state, RoomAffiliations affiliations)
{
    note("OnUpdateJoinState " + std::to_string(index) + " " + id + " " + narrow(nickName) + " " +
         std::to_string(state) + " " + std::to_string(affiliations));
}
void MessengerProbe::OnUpdateSubject(int index, const std::wstring& subject)
{
    note("OnUpdateSubject " + std::to_string(index) + " " + narrow(subject));
}
void MessengerProbe::OnSysMsgInviteUser(int index, std::wstring& msg)
{
    note("OnSysMsgInviteUser " + std::to_string(index) + " " + narrow(msg));
}
void MessengerProbe::OnSysMsgScreenShot(int index, const std::string& fromId, const std::string& imgCount,
                                        const std::string& time, const std::vector<std::wstring>& imgUrl)
{
    std::string line = "OnSysMsgScreenShot " + std::to_string(index) + " " + fromId + " " + imgCount + " " + time;
    for (const std::wstring& url : imgUrl)
        line += " " + narrow(url);
    note(line);
}
void MessengerProbe::OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string& ip,
                                            const std::string& port, const std::string& voiceRoomId,
                                            const std::wstring& message, const std::string& fromJid)
{
    note("OnSysMsgForVoiceInvite " + std::to_string(index) + " " + roomID + " " + ip + " " + port + " " + voiceRoomId +
         " " + narrow(message) + " " + fromJid);
}
void MessengerProbe::OnSysMsgForvoiceInviteCancel(int index, const std::string& roomID, const std::string& fromID)
{
    note("OnSysMsgForvoiceInviteCancel " + std::to_string(index) + " " + roomID + " " + fromID);
}
void MessengerProbe::OnSysMsgForVoiceChangeParent(int index, const std::string& parentRoomID)
{
    note("OnSysMsgForVoiceChangeParent " + std::to_string(index) + " " + parentRoomID);
}
void MessengerProbe::OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName)
{
    note("OnSysMsgChangeNickName " + id + " " + narrow(newNickName));
}
void MessengerProbe::OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl)
{
    note("OnSysMsgChangeProfileImage " + id + " " + newProfileUrl);
}
void MessengerProbe::OnSysMsgPushNotice(const std::string& notice) { note("OnSysMsgPushNotice " + notice); }
void MessengerProbe::OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle,
                                                const std::string& gameCode, const std::string& status)
{
    note("OnSysMsgChangeGamePresence " + id + " " + narrow(gameTitle) + " " + gameCode + " " + status);
}
void MessengerProbe::OnSysMsgAdminMessage(int index, const std::wstring& message)
{
    note("OnSysMsgAdminMessage " + std::to_string(index) + " " + narrow(message));
}
void MessengerProbe::OnSysMsgBotCountDown(int index, const std::string& countDown)
{
    note("OnSysMsgBotCountDown " + std::to_string(index) + " " + countDown);
}
void MessengerProbe::OnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                                 unsigned short toIdLength, const char* msg, unsigned short msgLength)
{
    lastP2P = std::string(msg, msgLength);
    note("OnSysMsgP2P " + std::string(fromId, fromIdLength) + " " + std::string(toId, toIdLength) + " " + lastP2P);
}

} // namespace quarn::test
