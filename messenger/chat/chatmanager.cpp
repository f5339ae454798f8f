#include "chatmanager.h"

#include "chatinvitetext.h"
#include "chatroom.h"

#include "messenger/core/displaytext.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/singletonregistry.h"
#include "messenger/widgets/commonmsgbox.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>
#include <utility>

using HV::MessengerUI::HVMsgLibInterface;
namespace M = HV::Messenger;

namespace {

// The text of a one-to-one voice invitation by which a peer rejoins a running voice chat.
const std::wstring kSingleReconnect = L"~single_reconnect!";

bool leftTheRoom(M::JoinState state)
{
    return state == M::JOIN_STATE_LEFT || state == M::JOIN_STATE_KICKED || state == M::JOIN_STATE_BANNED;
}

bool inTheRoom(M::JoinState state)
{
    return state == M::JOIN_STATE_JOINED || state == M::JOIN_STATE_CHANGED;
}

} // namespace

ChatManager::ChatManager() : m_consent(&ChatManager::AskTheMember) {}

void ChatManager::AskTheMember(const QString& inviter, const QString&, std::function<void(bool)> answer)
{
    // Not modal: the messenger goes on while the question waits.
    const QString known = Instance()->FindMemberInfo(inviter.toStdString()).second.nickName;
    const QString name = known.isEmpty() ? inviter.section(QLatin1Char('@'), 0, 0) : known;
    const QString question = tr("%1 invites you\nto a group chat. Join it?").arg(DisplayText::isolated(name));
    auto* box = new CommonMsgBox(nullptr, question, CommonMsgBox::OkCancel, tr("Group chat invitation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, box, [answer](int result) { answer(result == QDialog::Accepted); });
    box->open();
}

ChatManager::~ChatManager() = default;

namespace {

// The one chat manager, made while the library loads, on the loading thread and before any
// application object exists. It goes while the application object is still there: from the
// application's destructor (its clean-up routines), or at unload where no application ever
// came; whichever is first.
ChatManager* g_loaded = nullptr;

// The singletons go first: they may still reach the chat manager while they end.
void destroyLoaded()
{
    SingletonRegistry::destroyAll();
    delete std::exchange(g_loaded, nullptr);
}

struct MadeAtLoad
{
    MadeAtLoad()
    {
        g_loaded = new ChatManager;
        qAddPostRoutine(&destroyLoaded);
    }
    ~MadeAtLoad() { destroyLoaded(); }
    MadeAtLoad(const MadeAtLoad&) = delete;
    MadeAtLoad& operator=(const MadeAtLoad&) = delete;
};

const MadeAtLoad g_madeAtLoad;

} // namespace

ChatManager* ChatManager::Instance()
{
    // Never makes one: the one made at load, or none once it has gone.
    return g_loaded;
}

QString ChatManager::BuildInviteText(const QString& marker, const QString& domain, const QString& port)
{
    return ChatInviteText::build(marker, domain, port);
}

std::pair<bool, QStringList> ChatManager::ParseInviteText(const QString& text)
{
    return ChatInviteText::parse(text);
}

bool ChatManager::Register(ChatRoom* room)
{
    if (!room || !m_rooms.emplace(room->key(), room).second)
        return false;
    connect(room, &ChatRoom::signal_OnClose, this, [this, room](const QString& key) { roomClosed(room, key); });
    return true;
}

ChatRoom* ChatManager::FindChatRoom(const QString& key) const
{
    const auto at = m_rooms.find(key);
    return at == m_rooms.end() ? nullptr : at->second;
}

void ChatManager::ReplaceRoomKey(const QString& oldKey, const QString& newKey)
{
    const auto at = m_rooms.find(oldKey);
    if (at == m_rooms.end() || m_rooms.count(newKey))
        return;
    ChatRoom* room = at->second;
    m_rooms.erase(at);
    room->setKey(newKey);
    m_rooms.emplace(newKey, room);
}

void ChatManager::roomClosed(ChatRoom* room, const QString& key)
{
    // The voice room goes with its room whatever key that room was filed under.
    if (m_voiceRoom == room)
        m_voiceRoom = nullptr;
    const auto at = m_rooms.find(key);
    if (at != m_rooms.end() && at->second == room)
        m_rooms.erase(at);
    disconnect(room, nullptr, this, nullptr);
}

bool ChatManager::IsChattingWith(const std::string& userId) const
{
    const QString jid = QString::fromStdString(userId);
    if (m_rooms.count(jid))
        return true;
    for (const auto& [key, room] : m_rooms) {
        if (room->roomType() == ChatRoom::Multi && room->HasMember(jid))
            return true;
    }
    return false;
}

void ChatManager::Clear()
{
    // The rooms stay connected: one that closes later still ends the voice chat it holds.
    m_rooms.clear();
    m_pendingVoice.clear();
    m_cardsAsked.clear();
}

void ChatManager::ConnectMessengerSignals(HVMsgLibInterface* bridge)
{
    if (!bridge)
        bridge = getMessengerContext()->bridge;
    if (m_bridge)
        disconnect(m_bridge, nullptr, this, nullptr);
    m_bridge = bridge;
    m_blocked.clear();
    m_cardNames.clear();
    m_cardsAsked.clear();
    if (!bridge)
        return;
    using B = HVMsgLibInterface;
    connect(bridge, qOverload<M::roomIndex, const std::string&, const std::wstring&>(&B::signal_OnReceiveMessage),
            this, &ChatManager::slot_OnSingleChatMessage);
    connect(bridge,
            qOverload<M::roomIndex, const std::string&, const std::wstring&, const std::wstring&>(&B::signal_OnReceiveMessage),
            this, &ChatManager::slot_OnMultiChatMessage);
    connect(bridge, &B::signal_OnInvitationFromMultiChat, this, &ChatManager::slot_OnInvitationFromMultiChat);
    connect(bridge, &B::signal_OnChatState, this, &ChatManager::slot_OnChatState);
    connect(bridge, &B::signal_OnUpdateJoinState, this, &ChatManager::slot_OnUpdateJoinState);
    connect(bridge, &B::signal_OnSysMsgScreenShot, this, &ChatManager::slot_OnSysMsgScreenShot);
    connect(bridge, &B::signal_OnSysMsgInviteUser, this, &ChatManager::slot_OnSysMsgInviteUser);
    connect(bridge, &B::signal_OnFriendPresence, this, &ChatManager::slot_OnFriendPresence);
    connect(bridge, &B::singal_OnGetVoiceServerInfo, this, &ChatManager::slot_OnGetVoiceServerInfo);
    connect(bridge, &B::signal_OnSysMsgAdminMessage, this, &ChatManager::slot_OnSysMsgAdminMessage);
    connect(bridge, &B::signal_OnSysMsgForVoiceInvite, this, &ChatManager::slot_OnSysMsgForVoiceInvite);
    connect(bridge, &B::signal_OnSysMsgForvoiceInviteCancel, this, &ChatManager::slot_OnSysMsgForvoiceInviteCancel);
    connect(bridge, &B::signal_OnUserInfo, this, &ChatManager::slot_OnUserInfo);
    connectBlocking(bridge);
}

void ChatManager::connectBlocking(HVMsgLibInterface* bridge)
{
    // Invitations come through the room, which a blocked member can still reach: the registry
    // keeps its own copy of whom the user blocked.
    using B = HVMsgLibInterface;
    connect(bridge, &B::signal_OnAddBlockingUser, this, [this](const std::string& id) { m_blocked.insert(id); });
    connect(bridge, &B::signal_OnRemoveBlockingUser, this, [this](const std::string& id) { m_blocked.erase(id); });
    connect(bridge, &B::signal_OnRemoveAllBlockingUser, this, [this] { m_blocked.clear(); });
    connect(bridge, &B::signal_OnBlockingUserListDetail, this, [this](std::list<M::BlockingUserInfo>& list) {
        m_blocked.clear();
        for (const M::BlockingUserInfo& user : list)
            m_blocked.insert(user.id + "@" + user.server);
    });
    bridge->RequestBlockingListDetail();
}

ChatRoom* ChatManager::adopt(ChatRoom* room)
{
    connect(room, &ChatRoom::signal_OnClose, room, &QObject::deleteLater);
    Register(room);
    room->Start();
    if (m_windowOpener)
        m_windowOpener(room);
    return room;
}

ChatRoom* ChatManager::OpenSingleChat(const ChatMemberInfo& member)
{
    if (member.jid.isEmpty()) {
        qDebug() << "OpenSingleChatError. member jid is empty.";
        return nullptr;
    }
    ChatRoom* room = FindChatRoom(member.jid);
    if (!room)
        room = adopt(new ChatRoom(m_bridge, ChatRoom::Single, member, QString(), this));
    // A kept voice invitation is offered again every time, until the voice chat runs.
    const auto pending = m_pendingVoice.find(member.jid.toStdString());
    if (!room->inVoiceChat() && pending != m_pendingVoice.end()) {
        room->setVoiceServer(pending->second.server);
        room->setVoiceChannelId(pending->second.channelId);
        if (room->GetVoiceButtonState() != 1) {
            room->SetVoiceButtonState(1);
            room->AddMember(room->peer());
        }
    }
    return room;
}

ChatRoom* ChatManager::CreateMultiChatDialog(const std::list<QString>& memberJids, QString roomId)
{
    if (roomId.isEmpty() && m_bridge)
        roomId = QString::fromStdString(m_bridge->GetMakeMultiRoomName());
    if (roomId.isEmpty() || roomId.endsWith(QLatin1Char('@')))
        return nullptr;
    auto* room = new ChatRoom(m_bridge, ChatRoom::Multi, {}, roomId, this);
    ChatMembers members;
    for (const QString& jid : memberJids)
        members.push_back(FindMemberInfo(jid.toStdString()).second);
    members.remove_if([](const ChatMemberInfo& m) { return m.jid.isEmpty(); });
    room->AddMembers(members);
    return adopt(room);
}

ChatRoom* ChatManager::OpenMultiChat(std::list<QString> memberJids)
{
    return CreateMultiChatDialog(memberJids, QString());
}

ChatRoom* ChatManager::OpenMultiChatFromInvite(const std::list<QString>& memberJids)
{
    return CreateMultiChatDialog(memberJids, QString());
}

ChatRoom* ChatManager::OpenChatRoom(const QString& roomId)
{
    if (ChatRoom* room = FindChatRoom(roomId))
        return room;
    return CreateMultiChatDialog({}, roomId);
}

ChatRoom* ChatManager::roomOf(int index) const
{
    if (!m_bridge)
        return nullptr;
    const M::ChatRoomInfo info = m_bridge->GetChatRoomInfo(index);
    return info.roomId.empty() ? nullptr : FindChatRoom(QString::fromStdString(info.roomId));
}

std::pair<bool, ChatMemberInfo> ChatManager::FindMemberInfo(const std::string& id) const
{
    if (!m_bridge || id.empty())
        return {false, {}};
    // Looked up in the records themselves: a copy of thousands of friends for every presence
    // cost more than all else the presence did.
    const M::FriendMap* records = m_bridge->GetFriendData();
    const auto found = records ? records->find(id) : M::FriendMap::const_iterator();
    if (!records || found == records->end())
        return {false, {}};
    return {found->second.relation == M::RELATION_FRIEND, ChatMemberInfo::fromFriend(found->second)};
}

QString ChatManager::ownJid() const
{
    const M::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    return login ? ChatInviteText::bare(QString::fromStdString(login->jid)) : QString();
}

QString ChatManager::ownRoomNick() const
{
    // Rooms know every member by the member id, the own user included.
    return ownJid().section(QLatin1Char('@'), 0, 0);
}

QString ChatManager::administratorJid() const
{
    const M::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    return login && !login->server.empty() ? QStringLiteral("administrator@") + QString::fromStdString(login->server)
                                           : QString();
}

void ChatManager::requestUserInfo(const std::string& id) const
{
    std::string who = id;
    m_bridge->RequestUserInfo(who);
}

void ChatManager::slot_OnSingleChatMessage(int index, const std::string& id, const std::wstring& message)
{
    Q_UNUSED(index)
    if (!m_bridge)
        return;
    const auto [isFriend, member] = FindMemberInfo(id);
    if (isFriend || !member.jid.isEmpty()) {
        if (ChatRoom* room = OpenSingleChat(member)) {
            room->AddMember(member);
            room->ReceiveMessage(member, message);
        }
        return;
    }
    const QString admin = administratorJid();
    if (!admin.isEmpty() && QString::fromStdString(id) == admin) {
        const ChatMemberInfo administrator{admin, tr("admin"), {}};
        if (ChatRoom* room = OpenSingleChat(administrator))
            room->ReceiveMessage(administrator, message);
        return;
    }
    // Nobody we know: the text is not shown; ask who it is.
    requestUserInfo(id);
}

void ChatManager::slot_OnMultiChatMessage(int index, const std::string&, const std::wstring& nickName,
                                          const std::wstring& message)
{
    if (!m_bridge)
        return;
    const M::ChatRoomInfo info = m_bridge->GetChatRoomInfo(index);
    ChatRoom* room = FindChatRoom(QString::fromStdString(info.roomId));
    // A room's own echo of what the user said is already in the room.
    if (!room || QString::fromStdWString(nickName) == ownRoomNick())
        return;
    const auto occupant = info.occupants.find(nickName);
    if (occupant == info.occupants.end())
        return;
    const std::string& jid = occupant->second.jid;
    auto [isFriend, member] = FindMemberInfo(jid);
    if (!isFriend)
        member = {QString::fromStdString(jid), occupantName(jid), member.profileImage};
    room->ReceiveMessage(member, message);
}

void ChatManager::slot_OnChatState(int index, const std::string& id, M::ChatStateTypes chatStateType)
{
    ChatRoom* room = roomOf(index);
    if (!room)
        return;
    const auto [isFriend, member] = FindMemberInfo(id);
    if (member.jid.isEmpty())
        return;
    room->setChatState(chatStateType);
    if (chatStateType == M::CHAT_STATE_GONE) {
        // A friend gone offline keeps their place: the presence notice says it.
        const M::FriendMap friends = m_bridge->GetFriends();
        const auto f = friends.find(id);
        if (isFriend && f != friends.end() && f->second.presence == M::PRESENCE_OFFLINE)
            return;
        room->ShowMemberLeft(member.nickName);
        room->RemoveMember(member.jid);
    } else if (chatStateType == M::CHAT_STATE_ACTIVE) {
        room->AddMember(member);
    }
}

void ChatManager::slot_OnFriendPresence(const std::string& id, M::PresenceStateType presenceType)
{
    const auto [isFriend, member] = FindMemberInfo(id);
    if (!isFriend)
        return;
    ChatRoom* room = FindChatRoom(member.jid);
    const bool single = room && room->roomType() == ChatRoom::Single;
    if (single && room->chatState() != M::CHAT_STATE_GONE)
        room->ShowPresenceNotice(false, member.nickName, presenceType);
    if (presenceType == M::PRESENCE_ONLINE && single && room->inVoiceChat()) {
        // The peer is back: ask their client to rejoin the voice chat still running here.
        room->SendVoiceInvite({id}, room->voiceChannelId(), QString::fromStdWString(kSingleReconnect));
    } else if (presenceType == M::PRESENCE_OFFLINE) {
        m_pendingVoice.erase(id);
        if (single && !room->inVoiceChat())
            room->SetVoiceButtonState(0);
    }
}

void ChatManager::slot_OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port)
{
    if (!success) {
        qDebug() << "slot_OnGetVoiceServerInfo - false";
        return;
    }
    qDebug() << "slot_OnGetVoiceServerInfo - success.";
    qDebug().noquote() << "voice domain : " + QString::fromStdString(domain) + ", port " + QString::fromStdString(port);
    m_voiceServer = VoiceServerInfo(QString::fromStdString(domain), ChatInviteText::port(QString::fromStdString(port)));
}

void ChatManager::slot_OnSysMsgAdminMessage(int index, const std::wstring& msg)
{
    if (ChatRoom* room = roomOf(index))
        room->ReceiveMessage({administratorJid(), tr("admin"), {}}, msg);
}

void ChatManager::slot_OnSysMsgInviteUser(int index, std::wstring& msg)
{
    if (ChatRoom* room = roomOf(index))
        room->AddSystemLine(QString::fromStdWString(msg));
}

void ChatManager::slot_OnSysMsgScreenShot(int index, const std::string& fromId, const std::string&, const std::string&,
                                          const std::vector<std::wstring>& imgUrl)
{
    if (fromId.empty() || !m_bridge)
        return;
    const ChatMemberInfo member = FindMemberInfo(fromId).second;
    if (member.jid.isEmpty())
        return;
    if (ChatRoom* room = roomOf(index)) {
        room->ReceiveImages(member, imgUrl);
        return;
    }
    const M::ChatRoomInfo info = m_bridge->GetChatRoomInfo(index);
    if (info.roomType != M::CHAT_SESSION_SINGLE || info.roomId.empty())
        return;
    if (ChatRoom* room = OpenSingleChat(member)) {
        room->AddMember(member);
        room->ReceiveImages(member, imgUrl);
    }
}

void ChatManager::slot_OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName,
                                         M::JoinState& state, M::RoomAffiliations affiliations)
{
    ChatRoom* room = roomOf(index);
    if (!room || !m_bridge)
        return;
    const bool signedIn = m_bridge->GetLoginInfo() != nullptr;
    const QString nick = QString::fromStdWString(nickName);
    const bool owner = affiliations == M::ROOM_AFFILIATION_OWNER;
    if (signedIn && nick == ownRoomNick() && leftTheRoom(state)) {
        room->RequestExit();
        return;
    }
    if (signedIn && ChatInviteText::bare(QString::fromStdString(id)) == ownJid()) {
        if (owner)
            room->setOwnerNickName(ownRoomNick());
        return;
    }
    // A room knows its members by number and lets them choose any nickname: the server's
    // records name them.
    const ChatMemberInfo known = FindMemberInfo(id).second;
    const ChatMemberInfo member{QString::fromStdString(id), occupantName(id), known.profileImage};
    if (leftTheRoom(state)) {
        room->RemoveMember(member.jid);
        room->ShowJoinState(false, member);
        if (owner)
            room->setOwnerNickName(QString());
    } else if (inTheRoom(state)) {
        room->ShowJoinState(true, member);
        room->AddMember(member);
        if (owner)
            room->setOwner(member.jid, member.nickName);
    }
}

ChatRoom* ChatManager::FindConvertibleChat(const QString& inviter, const QString& marker) const
{
    const QString own = ownJid();
    if (!ChatInviteText::markerNames(marker, own))
        return nullptr;
    for (const auto& [key, room] : m_rooms) {
        if (room->roomType() == ChatRoom::Single && room->key() == inviter)
            return room;
    }
    return nullptr;
}

ChatRoom* ChatManager::OpenConvertedChat(const QString& inviter, const QString& marker, const QString& roomId)
{
    ChatRoom* room = FindConvertibleChat(inviter, marker);
    if (!room || FindChatRoom(roomId))
        return OpenChatRoom(roomId);
    const QString peer = room->key();
    if (!room->ChangeRoomType(ChatRoom::Multi, roomId, {}))
        return OpenChatRoom(roomId);
    // The room now lives under the room id; the peer's voice invitation belonged to the chat
    // that is gone.
    ReplaceRoomKey(peer, roomId);
    m_pendingVoice.erase(peer.toStdString());
    return room;
}

void ChatManager::slot_OnInvitationFromMultiChat(const std::string& roomId, const std::string& inviter,
                                                 const std::string& customInviteMsg, const std::string&)
{
    const QString room = QString::fromStdString(roomId);
    const QString from = ChatInviteText::bare(QString::fromStdString(inviter));
    if (room.isEmpty() || m_blocked.count(from.toStdString()))
        return;
    const QString text = QString::fromUtf8(customInviteMsg.c_str());
    // The chat the member has open with the inviter grows into the room the inviter made of
    // it: the member is talking there already, and follows without being asked.
    if (const auto [ok, parts] = ChatInviteText::parse(text); ok && FindConvertibleChat(from, parts.at(0))) {
        JoinInvitedRoom(room, from, text);
        return;
    }
    // Nobody else brings the user into a room unasked, a friend no more than anyone: a
    // friend's account may be in other hands, and the room may hold anyone.
    if (!m_consent) {
        qDebug() << "declined a room invitation from" << from;
        return;
    }
    // One question per member at a time: more invitations while it is open are not asked.
    if (!m_askingAbout.insert(from).second) {
        qDebug() << "a question about" << from << "is still open; invitation not asked";
        return;
    }
    m_consent(from, room, [this, room, from, text](bool agreed) {
        m_askingAbout.erase(from);
        if (agreed)
            JoinInvitedRoom(room, from, text);
        else
            qDebug() << "declined a room invitation from" << from;
    });
}

void ChatManager::JoinInvitedRoom(const QString& roomId, const QString& inviter, const QString& customInviteMsg)
{
    const auto [ok, parts] = ChatInviteText::parse(customInviteMsg);
    const QString marker = ok ? parts.at(0) : QString();
    // A chat that grows into the room is already where the member talks; a room new to the
    // user comes to the front with who brought them in.
    const bool fresh = !FindChatRoom(roomId) && (marker.isEmpty() || !FindConvertibleChat(inviter, marker));
    ChatRoom* window = marker.isEmpty() ? OpenChatRoom(roomId) : OpenConvertedChat(inviter, marker, roomId);
    if (!window)
        return;
    // The voice server is the user's own, whatever address the inviter wrote.
    if (ok)
        window->setVoiceServer(m_voiceServer);
    if (fresh)
        window->ShowInvitedBy(nicknameOf(inviter));
}

QString ChatManager::occupantName(const std::string& id)
{
    const auto [isFriend, known] = FindMemberInfo(id);
    if (!known.nickName.isEmpty())
        return known.nickName;
    const auto card = m_cardNames.find(id);
    if (card != m_cardNames.end())
        return card->second;
    if (m_bridge && !id.empty() && m_cardsAsked.size() < kCardsKept && m_cardsAsked.insert(id).second)
        requestUserInfo(id);
    return QString::fromStdString(id).section(QLatin1Char('@'), 0, 0);
}

void ChatManager::slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string&)
{
    const QString name = QString::fromStdWString(nickName);
    if (name.isEmpty() || !m_cardsAsked.count(id))
        return;
    if (m_cardNames.size() >= kCardsKept && !m_cardNames.count(id))
        m_cardNames.erase(m_cardNames.begin());
    m_cardNames[id] = name;
    const QString jid = QString::fromStdString(id);
    for (const auto& [key, room] : m_rooms)
        room->RenameMember(jid, name);
}

QString ChatManager::nicknameOf(const QString& jid) const
{
    const ChatMemberInfo known = FindMemberInfo(jid.toStdString()).second;
    return known.nickName.isEmpty() ? jid.section(QLatin1Char('@'), 0, 0) : known.nickName;
}

void ChatManager::slot_OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string&,
                                              const std::string&, const std::string& channelId,
                                              const std::wstring& msg, const std::string& fromJid)
{
    if (!m_bridge)
        return;
    // A channel id that is no number names no channel to join.
    const std::optional<int> channel = ChatInviteText::channelId(QString::fromStdString(channelId));
    if (!channel) {
        qDebug() << "ignored a voice invitation with the channel id" << QString::fromStdString(channelId);
        return;
    }
    // Only the channel comes from the peer: the voice server is the one the user's own
    // messenger server named, never an address a peer sends us to.
    const VoiceServerInfo server = m_voiceServer;
    const M::ChatRoomInfo info = m_bridge->GetChatRoomInfo(index);
    if (ChatInviteText::isMultiRoomId(QString::fromStdString(roomID))) {
        // Only for a room the user is in: an invitation never joins a room of its own.
        if (info.roomId.empty())
            return;
        ChatRoom* room = OpenChatRoom(QString::fromStdString(info.roomId));
        if (room && room->GetVoiceButtonState() == 0) {
            room->setVoiceServer(server);
            room->setVoiceChannelId(*channel);
            room->SetVoiceButtonState(1);
        }
        return;
    }
    // A one-to-one room is its peer: the sender the server vouched for.
    const std::string peer = ChatInviteText::bare(QString::fromStdString(fromJid)).toStdString();
    m_pendingVoice.emplace(peer, PendingVoiceInvite{server, *channel});
    if (msg == kSingleReconnect)
        return;
    const auto [isFriend, member] = FindMemberInfo(peer);
    if (!isFriend) {
        qCritical().noquote() << "slot_OnSysMsgForVoiceInvite error. info.id = " + QString::fromStdString(peer);
        return;
    }
    if (ChatRoom* room = OpenSingleChat(member))
        room->AddMember(member);
    else
        qCritical().noquote() << "slot_OnSysMsgForVoiceInvite error. roomId = " + QString::fromStdString(roomID);
}

void ChatManager::slot_OnSysMsgForvoiceInviteCancel(int index, const std::string&, const std::string& fromID)
{
    m_pendingVoice.erase(ChatInviteText::bare(QString::fromStdString(fromID)).toStdString());
    if (ChatRoom* room = roomOf(index))
        room->SetVoiceButtonState(0);
}
