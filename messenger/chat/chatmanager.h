#pragma once

#include "chatroom.h"
#include "voiceserverinfo.h"

#include "platform/messengerlib/messengertypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace HV::MessengerUI {
class HVMsgLibInterface;
}


// The registry of the messenger's open chat rooms, one per key: the peer's jid for a
// one-to-one room, the room id for a multi-user room. It routes every chat event of the
// protocol bridge to its room, opening a room where the event calls for one, and keeps the
// user's voice server, the one-to-one voice invitations not yet taken and the room in voice
// chat. One is made while the library loads and goes before the application object; GUI thread
// only. The registry never deletes a room: rooms leave it when they close.
class ChatManager : public QObject
{
    Q_OBJECT

public:
    // Asked before joining a room a member who is not an accepted friend invited us to; the
    // answer may come later (true: join).
    using InvitationConsent =
        std::function<void(const QString& inviter, const QString& roomId, std::function<void(bool)> answer)>;
    // Shows the window of a room the registry opened (minimised).
    using WindowOpener = std::function<void(ChatRoom*)>;

    ChatManager();
    ~ChatManager() override;

    static ChatManager* Instance();

    // Routes the bridge's chat events here, after dropping every earlier connection of a
    // bridge to the registry; without an argument the bridge of the messenger context.
    void ConnectMessengerSignals(HV::MessengerUI::HVMsgLibInterface* bridge = nullptr);
    void setWindowOpener(WindowOpener opener) { m_windowOpener = std::move(opener); }
    // Without one, invitations from anyone but an accepted, unblocked friend are declined.
    void setInvitationConsent(InvitationConsent consent) { m_consent = std::move(consent); }
    // The consent the registry starts with: a question box that leaves the messenger running.
    static void AskTheMember(const QString& inviter, const QString& roomId, std::function<void(bool)> answer);

    // The member's one-to-one room, opened (session started) when none is filed; null for an
    // empty jid. A voice invitation kept for the member is applied while the room is not in
    // voice chat. Rooms opened here belong to the registry and go once closed.
    ChatRoom* OpenSingleChat(const ChatMemberInfo& member);
    // Always a new multi-user room with these members, under a room id of its own; null when
    // no room id can be made (no conference service).
    ChatRoom* OpenMultiChat(std::list<QString> memberJids);
    ChatRoom* OpenMultiChatFromInvite(const std::list<QString>& memberJids);
    // The room's registered room, else a new multi-user room without members that joins it.
    ChatRoom* OpenChatRoom(const QString& roomId);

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

    // The user's voice server; valid with a host and a port.
    std::pair<bool, VoiceServerInfo> GetVoiceServerInfo() const { return {m_voiceServer.isValid(), m_voiceServer}; }
    // One-to-one voice invitations kept by inviter, first one kept.
    const std::map<std::string, PendingVoiceInvite>& pendingVoiceInvites() const { return m_pendingVoice; }
    void erasePendingVoiceInvite(const std::string& inviterJid) { m_pendingVoice.erase(inviterJid); }
    // An entry the registry already holds for that member stays as it is.
    void keepPendingVoiceInvite(const std::string& peerJid, const PendingVoiceInvite& invite)
    {
        m_pendingVoice.emplace(peerJid, invite);
    }

    // The invitation text a room sends when it enlarges a chat (see ChatInviteText).
    static QString BuildInviteText(const QString& marker, const QString& domain, const QString& port);
    static std::pair<bool, QStringList> ParseInviteText(const QString& text);

    // The platform administrator's account, whose messages are shown though it is no friend.
    QString administratorJid() const;

    // Forgets every room and the kept voice invitations (a new connection); the rooms stay open.
    void Clear();
    int roomCount() const { return int(m_rooms.size()); }

public slots:
    void slot_OnSingleChatMessage(int index, const std::string& id, const std::wstring& message);
    void slot_OnMultiChatMessage(int index, const std::string& id, const std::wstring& nickName,
                                 const std::wstring& message);
    void slot_OnInvitationFromMultiChat(const std::string& roomId, const std::string& inviter,
                                        const std::string& customInviteMsg, const std::string& password);
    void slot_OnChatState(int index, const std::string& id, HV::Messenger::ChatStateTypes chatStateType);
    void slot_OnUpdateJoinState(int index, const std::string& id, const std::wstring& nickName,
                                HV::Messenger::JoinState& state, HV::Messenger::RoomAffiliations affiliations);
    void slot_OnSysMsgScreenShot(int index, const std::string& fromId, const std::string& imgCount,
                                 const std::string& time, const std::vector<std::wstring>& imgUrl);
    void slot_OnSysMsgInviteUser(int index, std::wstring& msg);
    void slot_OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType);
    void slot_OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& port);
    void slot_OnSysMsgAdminMessage(int index, const std::wstring& msg);
    void slot_OnSysMsgForVoiceInvite(int index, const std::string& roomID, const std::string& host,
                                     const std::string& port, const std::string& channelId, const std::wstring& msg,
                                     const std::string& fromJid);
    void slot_OnSysMsgForvoiceInviteCancel(int index, const std::string& roomID, const std::string& fromID);
    // A member's card, the server's record of their name: the rooms' rows and lines follow it.
    void slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl);

private:
    void roomClosed(ChatRoom* room, const QString& key);
    ChatRoom* adopt(ChatRoom* room);
    ChatRoom* CreateMultiChatDialog(const std::list<QString>& memberJids, QString roomId);
    ChatRoom* roomOf(int index) const;
    // The member as the friend list, then the known members, name them; isFriend tells which.
    std::pair<bool, ChatMemberInfo> FindMemberInfo(const std::string& id) const;
    bool isAcceptedFriend(const std::string& id) const;
    // The member's nickname as the lists know it, else the member's number.
    QString nicknameOf(const QString& jid) const;
    QString ownJid() const;
    QString ownRoomNick() const;
    ChatRoom* FindConvertibleChat(const QString& inviter, const QString& marker) const;
    ChatRoom* OpenConvertedChat(const QString& inviter, const QString& marker, const QString& roomId);
    void JoinInvitedRoom(const QString& roomId, const QString& inviter, const QString& customInviteMsg);
    void requestUserInfo(const std::string& id) const;
    // An occupant as the server's records name them: the friend list, the cards read, else the
    // member's number; never the nickname the occupant chose in the room. Asks for the card of
    // one not known yet, once a connection.
    QString occupantName(const std::string& id);
    void connectBlocking(HV::MessengerUI::HVMsgLibInterface* bridge);

    std::map<QString, ChatRoom*> m_rooms;
    std::map<std::string, PendingVoiceInvite> m_pendingVoice;
    VoiceServerInfo m_voiceServer;
    QPointer<ChatRoom> m_voiceRoom;
    QPointer<HV::MessengerUI::HVMsgLibInterface> m_bridge;
    std::set<std::string> m_blocked;
    std::set<QString> m_askingAbout;  // members whose room invitation is being put to the user
    // The names on the cards of members who are no friends, and whose cards were asked for.
    static constexpr std::size_t kCardsKept = 1024;
    std::map<std::string, QString> m_cardNames;
    std::set<std::string> m_cardsAsked;
    WindowOpener m_windowOpener;
    InvitationConsent m_consent;
};
