#pragma once

#include "chatroom.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <string>

namespace HV::MessengerUI {
class HVMsgLibInterface;
}


// The registry of the messenger's open chat rooms, one per key: the peer's jid for a
// one-to-one room, the room id for a multi-user room. Made on first use; GUI thread only.
// The registry never deletes a room: rooms leave it when they close.
class ChatManager : public QObject
{
    Q_OBJECT

public:
    ChatManager();
    ~ChatManager() override;

    static ChatManager* Instance();

    // Routes the bridge's chat events here, after dropping every earlier connection of a
    // bridge to the registry; without an argument the bridge of the messenger context.
    void ConnectMessengerSignals(HV::MessengerUI::HVMsgLibInterface* bridge = nullptr);

    // The member's one-to-one room, opened (session started) when none is filed; null for an
    // empty jid. Rooms opened here belong to the registry and go once closed.
    ChatRoom* OpenSingleChat(const ChatMemberInfo& member);

    // Adds the room under its key; false, and nothing changes, when the key is taken.
    bool Register(ChatRoom* room);
    ChatRoom* FindChatRoom(const QString& key) const;
    // Moves a room to a new key (a one-to-one room become multi-user); nothing when the old
    // key is absent or the new one taken.
    void ReplaceRoomKey(const QString& oldKey, const QString& newKey);

    // Whether a chat with the member is open (one-to-one, or a room the member is in).
    bool IsChattingWith(const std::string& userId) const;

    // The room in voice chat now, null when none; cleared when that room closes.
    ChatRoom* voiceRoom() const { return m_voiceRoom; }
    void setVoiceRoom(ChatRoom* room) { m_voiceRoom = room; }

    // Forgets every room (a new connection); the rooms stay open.
    void Clear();
    int roomCount() const { return int(m_rooms.size()); }

public slots:
    void slot_OnSingleChatMessage(int index, const std::string& id, const std::wstring& message);

private:
    bool homePanelHidden() const;
    void roomClosed(ChatRoom* room, const QString& key);

    std::map<QString, ChatRoom*> m_rooms;
    QPointer<ChatRoom> m_voiceRoom;
    QPointer<HV::MessengerUI::HVMsgLibInterface> m_bridge;
};
