#include "chatmanager.h"

#include "chatroom.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"

#include <QDebug>

#include <memory>

using HV::MessengerUI::HVMsgLibInterface;

ChatManager::ChatManager() = default;

ChatManager::~ChatManager() = default;

ChatManager* ChatManager::Instance()
{
    // Made when first asked for, never while the library loads.
    static const std::unique_ptr<ChatManager> manager = std::make_unique<ChatManager>();
    return manager.get();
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
        if (room->roomType() == 1 && room->HasMember(jid))
            return true;
    }
    return false;
}

void ChatManager::Clear()
{
    // The rooms stay connected: one that closes later still ends the voice chat it holds.
    m_rooms.clear();
}

void ChatManager::ConnectMessengerSignals(HVMsgLibInterface* bridge)
{
    if (!bridge)
        bridge = getMessengerContext()->bridge;
    if (m_bridge)
        disconnect(m_bridge, nullptr, this, nullptr);
    m_bridge = bridge;
    if (!bridge)
        return;
    connect(bridge, qOverload<HV::Messenger::roomIndex, const std::string&, const std::wstring&>(&HVMsgLibInterface::signal_OnReceiveMessage),
            this, &ChatManager::slot_OnSingleChatMessage);
}

ChatRoom* ChatManager::OpenSingleChat(const ChatMemberInfo& member)
{
    if (member.jid.isEmpty()) {
        qDebug() << "OpenSingleChatError. member jid is empty.";
        return nullptr;
    }
    if (ChatRoom* room = FindChatRoom(member.jid))
        return room;
    auto* room = new ChatRoom(m_bridge, ChatRoom::Single, member, QString(), this);
    connect(room, &ChatRoom::signal_OnClose, room, &QObject::deleteLater);
    Register(room);
    room->Start();
    return room;
}

bool ChatManager::homePanelHidden() const
{
    const QWidget* home = getMessengerContext()->homeWidget;
    return home && home->testAttribute(Qt::WA_WState_Hidden);
}

void ChatManager::slot_OnSingleChatMessage(int index, const std::string& id, const std::wstring& message)
{
    Q_UNUSED(index)
    if (homePanelHidden() || !m_bridge)
        return;
    const HV::Messenger::FriendMap friends = m_bridge->GetFriends();
    const HV::Messenger::FriendMap known = m_bridge->GetNotFriends();
    const auto f = friends.find(id);
    const auto k = f == friends.end() ? known.find(id) : known.end();
    if (f != friends.end() || k != known.end()) {
        const ChatMemberInfo member = ChatMemberInfo::fromFriend(f != friends.end() ? f->second : k->second);
        if (ChatRoom* room = OpenSingleChat(member)) {
            room->AddMember(member);
            room->ReceiveMessage(member, message);
        }
        return;
    }
    // Nobody we know: the text is not shown; ask who it is.
    std::string who = id;
    m_bridge->RequestUserInfo(who);
}
