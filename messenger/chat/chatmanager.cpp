#include "chatmanager.h"

#include "chatroom.h"

#include <memory>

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
