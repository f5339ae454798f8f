#pragma once

#include "chatmemberinfo.h"

#include <QObject>
#include <QString>

#include <list>
#include <string>
#include <vector>

namespace HV::MessengerUI {
class HVMsgLibInterface;
}

// One line of a room's conversation.
struct ChatLine
{
    enum Type { System = 0, Other = 1, Mine = 2 };
    Type type = System;
    QString senderId;
    QString nickName;
    QString text;
};

using ChatMembers = std::list<ChatMemberInfo>;

// The room behind a chat window: its key, its session with the messaging layer, its members
// and its conversation. The window draws what this holds.
class ChatRoom : public QObject
{
    Q_OBJECT

public:
    enum Type { Single = 0, Multi = 1 };
    // People a room holds at most, the own user included.
    static constexpr int maxPeople = 50;

    ChatRoom(HV::MessengerUI::HVMsgLibInterface* lib, Type type, const ChatMemberInfo& peer, const QString& roomId,
             QObject* parent = nullptr);
    ~ChatRoom() override;

    Type roomType() const { return m_type; }
    int roomIndex() const { return m_roomIndex; }
    // The peer's jid for a one-to-one room, else the room id.
    const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    const ChatMemberInfo& peer() const { return m_peer; }
    const ChatMembers& members() const { return m_members; }
    const std::vector<ChatLine>& lines() const { return m_lines; }

    // Opens the session; false when the messaging layer gave no room.
    bool Start();
    // Sends the text; nothing for an empty or spaces-only text. Without a session the text is
    // refused with a system line and false, never shown as sent.
    bool Send(const QString& text);
    void ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text);
    void AddSystemLine(const QString& text);

    // False, the list unchanged, when the additions would bring the room to maxPeople or more.
    bool AddMembers(const ChatMembers& added);
    bool AddMember(const ChatMemberInfo& member) { return AddMembers({member}); }
    void RemoveMember(const QString& jid);
    bool HasMember(const QString& jid) const;

    // Ends the session (a one-to-one room says it is gone first) and tells signal_OnClose.
    void Close();

signals:
    void signal_OnClose(QString key);
    void signal_LineAdded(int index);

private:
    void addLine(ChatLine line);

    HV::MessengerUI::HVMsgLibInterface* m_lib;
    Type m_type;
    ChatMemberInfo m_peer;
    QString m_key;
    int m_roomIndex = -1;
    ChatMembers m_members;
    std::vector<ChatLine> m_lines;
};
