#include "messengerclient.h"

#include "clientstate.h"
#include "mailbox.h"
#include "messengersettings.h"
#include "senderpolicy.h"
#include "trustedauthorities.h"
#include "xmppsession.h"

#include <QAbstractEventDispatcher>
#include <QObject>

namespace HV {
namespace Messenger {
namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString text(const std::wstring& value)
{
    return QString::fromStdWString(value);
}

} // namespace

struct MessengerClient::Private
{
    ClientState state;
    MessengerSettings settings = MessengerSettings::fromEnvironment();
    std::unique_ptr<QObject> dispatcher;  // receives the session's changes
    std::unique_ptr<Mailbox> changes;     // session -> caller, in batches, from the event loop
    std::unique_ptr<XmppSession> session;
    QMetaObject::Connection early;  // the changes delivered as the thread is about to wait
    bool finalized = false;

    ~Private() { stop(); }

    // A batch of changes stops as soon as one of them finalizes or destroys the client, before
    // touching it.
    void post(ClientState::Change change)
    {
        changes->post([this, change = std::move(change)] { change(state); });
    }

    // The session runs on the caller's thread: a request is made on the spot and its bytes go
    // out before the thread next waits, or at once when they fill a record. Never reentrant: the
    // session reaches the caller only through `changes`, so no session code is running while a
    // request is made (a write may read what has come meanwhile: that only posts changes).
    template <typename F>
    void run(F work)
    {
        if (!session)
            return;
        work(*session);
        session->flushIfFull();
    }

    bool start()
    {
        if (session)
            return true;
        prepareTrustedAuthorities();
        dispatcher = std::make_unique<QObject>();
        changes = std::make_unique<Mailbox>(dispatcher.get());
        // The changes of this turn run as soon as the loop is about to wait, before the session
        // writes its socket (connected first), so that an answer made in a callback leaves on
        // the same turn; the mailbox's own wake-up still delivers them with any other loop.
        if (const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
            Mailbox* box = changes.get();
            early = QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, dispatcher.get(),
                                     [box] { box->runPending(); });
        }
        session = std::make_unique<XmppSession>([this](ClientState::Change change) { post(std::move(change)); });
        return true;
    }

    void stop()
    {
        finalized = true;
        *state.live = false;
        QObject::disconnect(early);
        if (changes)
            changes->close();
        // Never called from inside the session (callbacks come from the event loop), so it may
        // go at once. The requests made so far are already written to its socket.
        if (const std::unique_ptr<XmppSession> ending = std::move(session))
            ending->shutdown();
        // Changes still queued die with their receiver: no callback comes after this. From inside
        // a callback the receiver is still delivering, so it goes once that delivery is over.
        if (changes && changes->delivering() && dispatcher)
            dispatcher.release()->deleteLater();
        else
            dispatcher.reset();
    }

    ChatRoomInfo* room(int index)
    {
        const auto it = state.rooms.find(index);
        return it == state.rooms.end() ? nullptr : &it->second;
    }

    void sendSys(int index, const SysPayload& payload)
    {
        const ChatRoomInfo* info = room(index);
        if (!info)
            return;
        const QString to = text(info->roomId);
        const bool multi = info->roomType == CHAT_SESSION_MULTI;
        run([to, multi, payload](XmppSession& s) { s.payloads().send(to, multi, payload); });
    }
};

MessengerClient::MessengerClient() : d(std::make_unique<Private>()) {}

MessengerClient::~MessengerClient()
{
    Finalize();
}

ErrorType MessengerClient::Initialize(CallBackHandler* handler, ChattingCallBackHandler* chatting)
{
    if (d->finalized)
        return ERROR_NOT_INITIALIZED;
    d->state.handler = handler;
    d->state.chatting = chatting;
    return d->start() ? ERROR_NONE : ERROR_NOT_INITIALIZED;
}

void MessengerClient::Finalize()
{
    d->stop();
}

ConnectState MessengerClient::Connect(std::string host, std::string jid, std::string accessToken,
                                      std::string resource, unsigned short port)
{
    if (!d->session)
        return CONNECT_NOT_INITIALIZED;
    const QString bare = text(jid).section('/', 0, 0);
    if (!SenderPolicy::isRoomAddress(bare))
        return CONNECT_INVALID_ARGUMENT;
    XmppSession::Account account;
    account.host = d->settings.host.isEmpty() ? text(host) : d->settings.host;
    account.port = d->settings.port ? d->settings.port : port;
    account.jid = bare;
    account.token = text(accessToken);
    account.resource = text(resource);
    account.serviceJid = d->settings.serviceJid;
    account.botJid = d->settings.botJid;
    LoginInfo& login = d->state.login;
    login.server = bare.section('@', 1).toStdString();
    login.jid = bare.toStdString();
    login.resource = resource;
    login.accessToken = accessToken;
    login.host = account.host.toStdString();
    d->run([account](XmppSession& s) { s.connectTo(account); });
    return CONNECT_STARTED;
}

void MessengerClient::Disconnect()
{
    d->run([](XmppSession& s) { s.disconnectNow(); });
}

void MessengerClient::SetPassword(std::string accessToken)
{
    d->state.login.accessToken = accessToken;
    const QString token = text(accessToken);
    d->run([token](XmppSession& s) { s.setPassword(token); });
}

void MessengerClient::RequestChangeMyPresence(PresenceStateType presence)
{
    d->run([presence](XmppSession& s) { s.presence().changePresence(presence); });
}

void MessengerClient::RequestUserInfo(const std::string& id)
{
    const QString jid = text(id);
    d->run([jid](XmppSession& s) { s.cards().userInfo(jid); });
}

void MessengerClient::RequestAddFriend(std::string id, std::wstring greeting)
{
    const QString jid = text(id);
    const QString note = text(greeting);
    d->run([jid, note](XmppSession& s) { s.roster().addFriend(jid, note); });
}

void MessengerClient::RequestRemoveFriend(std::string id)
{
    const QString jid = text(id);
    d->run([jid](XmppSession& s) { s.roster().removeFriend(jid); });
}

void MessengerClient::ResponseAddFriend(bool accepted, std::string id)
{
    const QString jid = text(id);
    d->run([accepted, jid](XmppSession& s) { s.roster().respondFriend(accepted, jid); });
}

bool MessengerClient::RequestUpdateFriendGroup(const std::string& id, const std::list<std::wstring>& groups)
{
    if (d->state.friends.find(id) == d->state.friends.end())
        return false;
    const QString jid = text(id);
    QStringList names;
    for (const std::wstring& group : groups)
        names.append(text(group));
    d->run([jid, names](XmppSession& s) { s.roster().updateGroups(jid, names); });
    return true;
}

void MessengerClient::RequestGetFriendCategoryList()
{
    d->run([](XmppSession& s) { s.storage().getCategories(); });
}

void MessengerClient::RequestSetFriendCategoryList(const FriendGroupInfo& info)
{
    QStringList names;
    for (const std::wstring& group : info.groups)
        names.append(text(group));
    const std::string owner = info.id.empty() ? d->state.login.jid : info.id;
    d->run([owner, names](XmppSession& s) { s.storage().setCategories(owner, names); });
}

void MessengerClient::RequestAddBlockingUser(const std::string& id)
{
    const QString jid = text(id);
    d->run([jid](XmppSession& s) { s.blocking().block(jid); });
}

void MessengerClient::RequestRestoreBlockingUser(const std::string& id)
{
    const QString jid = text(id);
    d->run([jid](XmppSession& s) { s.blocking().unblock(jid); });
}

void MessengerClient::RequestRestoreAllBlockingUser()
{
    d->run([](XmppSession& s) { s.blocking().unblockAll(); });
}

void MessengerClient::RequestBlockingList()
{
    d->run([](XmppSession& s) { s.blocking().blockList(false); });
}

void MessengerClient::RequestBlockingListDetail()
{
    d->run([](XmppSession& s) { s.blocking().blockList(true); });
}

void MessengerClient::RequestLastActivity(const std::string& id)
{
    const QString jid = text(id);
    d->run([jid](XmppSession& s) { s.directory().lastActivity(jid); });
}

void MessengerClient::RequestSearchUser(const std::string& key, const std::string& page, SearchKeyTypes type)
{
    d->run([key, page, type](XmppSession& s) { s.directory().search(key, page, type); });
}

void MessengerClient::RequestGetGameFriendRecommend(const std::string& id, std::string gameNo)
{
    // Recommendations are the platform's web service's, not the chat server's.
    const long long memberNo = QString::fromStdString(id).section('@', 0, 0).toLongLong();
    const long long game = QString::fromStdString(gameNo).toLongLong();
    const QString webBase = d->settings.webBase;
    d->run([webBase, memberNo, game](XmppSession& s) { s.directory().gameFriends(webBase, memberNo, game); });
}

void MessengerClient::RequestGetShortMsgList(const std::string& id)
{
    (void)id;  // private storage is always the signed-in user's own
    d->run([](XmppSession& s) { s.storage().getShortMessages(); });
}

void MessengerClient::RequestSetSortMsgList(const std::string& id, std::list<ShortMsgInfo> list)
{
    (void)id;
    d->run([list](XmppSession& s) { s.storage().setShortMessages(list); });
}

void MessengerClient::RequestGetVoiceServerInfo()
{
    d->run([](XmppSession& s) { s.directory().voiceServer(); });
}

int MessengerClient::StartChat(const std::string& id, ChatSessionType type)
{
    if (!SenderPolicy::isRoomAddress(text(id)))
        return -1;
    const int known = d->state.roomOf(id);
    const int index = d->state.openRoom(id, type);
    if (type == CHAT_SESSION_MULTI && (known < 0 || !d->state.rooms[index].joined)) {
        const QString room = text(id);
        d->run([room](XmppSession& s) { s.rooms().joinRoom(room); });
    }
    return index;
}

void MessengerClient::EndChat(int room)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info)
        return;
    if (info->roomType == CHAT_SESSION_MULTI) {
        const QString id = text(info->roomId);
        d->run([id](XmppSession& s) { s.rooms().leaveRoom(id); });
    }
    d->state.rooms.erase(room);
}

void MessengerClient::SendMsg(int room, const std::wstring& message)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info)
        return;
    const QString to = text(info->roomId);
    const bool multi = info->roomType == CHAT_SESSION_MULTI;
    const QString body = text(message);
    d->run([to, multi, body](XmppSession& s) { s.chat().sendChat(to, multi, body); });
}

void MessengerClient::ChangeChatState(int room, ChatStateTypes state)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info)
        return;
    const QString to = text(info->roomId);
    d->run([to, state](XmppSession& s) { s.chat().sendState(to, state); });
}

void MessengerClient::SetVoiceInfo(int room, const std::string& host, unsigned short port)
{
    ChatRoomInfo* info = d->room(room);
    if (!info)
        return;
    info->voiceHost = host;
    info->voicePort = port;
    if (info->roomType != CHAT_SESSION_MULTI)
        return;
    SysPayload payload;
    payload.type = "voiceinfo";
    payload.fields = {{"host", text(host)}, {"port", QString::number(port)}};
    d->sendSys(room, payload);
}

void MessengerClient::InviteUser(int room, const std::string& id, const std::string& reason)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info || info->roomType != CHAT_SESSION_MULTI)
        return;
    const QString to = text(info->roomId);
    const QString who = text(id);
    const QString why = text(reason);
    d->run([to, who, why](XmppSession& s) { s.rooms().invite(to, who, why); });
}

void MessengerClient::UpdateSubject(int room, const std::wstring& subject)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info || info->roomType != CHAT_SESSION_MULTI)
        return;
    const QString to = text(info->roomId);
    const QString words = text(subject);
    d->run([to, words](XmppSession& s) { s.rooms().setSubject(to, words); });
}

bool MessengerClient::UpdateUserAffiliation(int room, std::wstring nickName, RoomAffiliations affiliation)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info || info->roomType != CHAT_SESSION_MULTI)
        return false;
    const auto occupant = info->occupants.find(nickName);
    if (occupant == info->occupants.end() || occupant->second.jid.empty())
        return false;
    const QString to = text(info->roomId);
    const QString jid = text(occupant->second.jid);
    d->run([to, jid, affiliation](XmppSession& s) { s.rooms().setAffiliation(to, jid, affiliation); });
    return true;
}

void MessengerClient::PostSysMsgForInvite(int room, std::wstring message)
{
    const ChatRoomInfo* info = d->room(room);
    if (!info || info->roomType != CHAT_SESSION_MULTI)
        return;
    SysPayload payload;
    payload.type = "invite";
    payload.fields = {{"text", text(message)}};
    d->sendSys(room, payload);
}

void MessengerClient::PostSysMsgForScreenShot(int room, std::string fromId, std::string time,
                                              std::vector<std::wstring> urls, std::wstring message, int flag)
{
    (void)fromId;  // the receivers take the sender from the server, not from us
    SysPayload payload;
    payload.type = "screenshot";
    payload.fields = {{"time", text(time)}, {"text", text(message)}, {"flag", QString::number(flag)}};
    for (const std::wstring& url : urls)
        payload.items.append(text(url));
    d->sendSys(room, payload);
}

void MessengerClient::PostSysMsgForVoiceInvite(int room, std::list<std::string> ids, std::string host, int port,
                                               int channel, const std::string& fromId, std::wstring message)
{
    (void)fromId;
    const ChatRoomInfo* info = d->room(room);
    if (!info)
        return;
    SysPayload payload;
    payload.type = "voiceinvite";
    payload.fields = {{"room", text(info->roomId)},
                      {"host", text(host)},
                      {"port", QString::number(port)},
                      {"channel", QString::number(channel)},
                      {"text", text(message)}};
    for (const std::string& id : ids) {
        const QString to = text(id);
        d->run([to, payload](XmppSession& s) { s.payloads().send(to, false, payload); });
    }
}

void MessengerClient::PosSysMsgForDeleteVoiceInvite(int room, std::string voiceRoomId, const std::string& fromId)
{
    (void)fromId;
    SysPayload payload;
    payload.type = "voicecancel";
    payload.fields = {{"voiceroom", text(voiceRoomId)}};
    d->sendSys(room, payload);
}

void MessengerClient::PostSysMsgVoiceChatChangeParent(std::string roomId, std::string parentRoomId)
{
    const int room = d->state.roomOf(roomId);
    const ChatRoomInfo* info = d->room(room);
    if (!info || info->roomType != CHAT_SESSION_MULTI)
        return;
    SysPayload payload;
    payload.type = "voiceparent";
    payload.fields = {{"parent", text(parentRoomId)}};
    d->sendSys(room, payload);
}

void MessengerClient::PostSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                                    unsigned short toIdLength, const char* msg, unsigned short msgLength)
{
    if (!fromId || !toId || (!msg && msgLength))
        return;
    const QString from = QString::fromUtf8(fromId, fromIdLength).section('/', 0, 0);
    if (!SenderPolicy::isOwnAccount(from, text(d->state.login.jid))) {
        qWarning("messenger: refused a P2P message sent in the name of another member");
        return;
    }
    const QString to = QString::fromUtf8(toId, toIdLength).section('/', 0, 0);
    if (!SenderPolicy::isRoomAddress(to))
        return;
    SysPayload payload;
    payload.type = "p2p";
    payload.fields = {{"data", QString::fromLatin1(QByteArray(msg ? msg : "", msgLength).toBase64())}};
    d->run([to, payload](XmppSession& s) { s.payloads().send(to, false, payload); });
}

LoginInfo* MessengerClient::GetLoginInfo() const
{
    return &d->state.login;
}

FriendMap* MessengerClient::GetFriendData() const
{
    return &d->state.friends;
}

std::list<std::string>* MessengerClient::GetDiscoItems() const
{
    return d->state.disco.get();
}

FriendMap MessengerClient::GetFriends() const
{
    FriendMap friends;
    for (const auto& [id, info] : d->state.friends) {
        if (info.relation == RELATION_FRIEND)
            friends.emplace(id, info);
    }
    return friends;
}

FriendMap MessengerClient::GetNotFriends() const
{
    FriendMap others;
    for (const auto& [id, info] : d->state.friends) {
        if (info.relation != RELATION_FRIEND)
            others.emplace(id, info);
    }
    return others;
}

ChatRoomInfo MessengerClient::GetChatRoomInfo(int room) const
{
    const ChatRoomInfo* info = d->state.room(room);
    return info ? *info : ChatRoomInfo();
}

void MessengerClient::GetIDParse(std::string fullId, std::string& id, std::string& server) const
{
    const size_t at = fullId.find('@');
    id = fullId.substr(0, at);
    server = at == std::string::npos ? std::string() : fullId.substr(at + 1);
}

} // namespace Messenger
} // namespace HV
