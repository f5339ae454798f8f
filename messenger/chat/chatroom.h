#pragma once

#include "chatmemberinfo.h"
#include "voiceserverinfo.h"

#include <QObject>
#include <QString>

#include <deque>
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
    // Picture addresses of a received picture line; empty for text.
    std::vector<QString> images;
    // A system line that names a member: whom, and the line with "%1" for the name, so that it
    // follows when the server's record names the member anew.
    QString aboutId = {};
    QString aboutText = {};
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
    HV::MessengerUI::HVMsgLibInterface* bridge() const { return m_lib; }
    int roomIndex() const { return m_roomIndex; }
    // The peer's jid for a one-to-one room, else the room id.
    const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    const ChatMemberInfo& peer() const { return m_peer; }
    const ChatMembers& members() const { return m_members; }
    // The lines kept, oldest first: at most kMaxLines, the oldest going first.
    static constexpr std::size_t kMaxLines = 500;
    const std::deque<ChatLine>& lines() const { return m_lines; }

    // Opens the session; false when the messaging layer gave no room.
    bool Start();
    // Sends the text; nothing for an empty or spaces-only text. Without a session the text is
    // refused with a system line and false, never shown as sent.
    bool Send(const QString& text);
    void ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text);
    void AddSystemLine(const QString& text);
    // The user was brought into this room by the member: a line says so and the window shows.
    void ShowInvitedBy(const QString& inviterNickName);

    // False, the list unchanged, when the additions would bring the room to maxPeople or more.
    bool AddMembers(const ChatMembers& added);
    bool AddMember(const ChatMemberInfo& member) { return AddMembers({member}); }
    void RemoveMember(const QString& jid);
    bool HasMember(const QString& jid) const;

    // Ends the session (a one-to-one room says it is gone first) and tells signal_OnClose.
    void Close();

    // What the registry tells the room of its peers and rooms.
    void ReceiveImages(const ChatMemberInfo& sender, const std::vector<std::wstring>& addresses);
    void ShowMemberLeft(const QString& nickName);
    // "entered" or "left", only for someone who is not listed (so before adding, after removing).
    void ShowJoinState(bool entered, const ChatMemberInfo& member);
    // The peer's presence; an offline peer also narrows the input.
    void ShowPresenceNotice(bool ownChange, const QString& nickName, int presence);
    // The member asked the room to close (the window may ask about a running voice chat first);
    // a room without window closes at once.
    void RequestExit();
    // A one-to-one room enlarged into the multi-user room roomId: its session moves there.
    // Types other than multi-user are ignored.
    bool ChangeRoomType(int type, const QString& roomId, const ChatMembers& added);
    // Posts a voice-chat invitation for the channel with the room's voice server.
    void SendVoiceInvite(const std::list<std::string>& memberJids, int channelId, const QString& text);

    const VoiceServerInfo& voiceServer() const { return m_voiceServer; }
    void setVoiceServer(const VoiceServerInfo& server) { m_voiceServer = server; }
    int voiceChannelId() const { return m_voiceChannelId; }
    void setVoiceChannelId(int channel) { m_voiceChannelId = channel; }
    // 0 no voice chat, 1 invitation waiting, 2 in voice chat.
    int GetVoiceButtonState() const { return m_voiceButtonState; }
    void SetVoiceButtonState(int state);
    bool inVoiceChat() const { return m_inVoiceChat; }
    void setInVoiceChat(bool on) { m_inVoiceChat = on; }
    const QString& ownerNickName() const { return m_ownerNickName; }
    void setOwnerNickName(const QString& name)
    {
        m_ownerJid.clear();
        m_ownerNickName = name;
        emit signal_Changed();
    }
    // The owner as a member: renaming the member renames the owner too.
    void setOwner(const QString& jid, const QString& name)
    {
        m_ownerJid = jid;
        m_ownerNickName = name;
        emit signal_Changed();
    }
    // The server's record names the member anew: the member's row, lines and the lines about
    // them follow.
    void RenameMember(const QString& jid, const QString& name);
    int chatState() const { return m_chatState; }
    void setChatState(int state) { m_chatState = state; }
    // Characters the input takes: fewer while the peer is offline.
    int inputLimit() const { return m_inputLimit; }

signals:
    void signal_OnClose(QString key);
    void signal_LineAdded(int index);
    void signal_ExitRequested();
    void signal_VoiceButtonStateChanged(int state);
    void signal_RoomTypeChanged();
    // The members, the owner or the input limit changed.
    void signal_Changed();
    // Something the member should see at once happened here.
    void signal_AttentionWanted();
    // RenameMember changed lines the window shows.
    void signal_MemberRenamed(QString jid, QString name);

private:
    void addLine(ChatLine line);

    HV::MessengerUI::HVMsgLibInterface* m_lib;
    Type m_type;
    ChatMemberInfo m_peer;
    QString m_key;
    int m_roomIndex = -1;
    ChatMembers m_members;
    std::deque<ChatLine> m_lines;
    VoiceServerInfo m_voiceServer;
    int m_voiceChannelId = 0;
    int m_voiceButtonState = 0;
    bool m_inVoiceChat = false;
    QString m_ownerNickName;
    QString m_ownerJid;
    int m_chatState = 0;
    int m_inputLimit = 500;
};
