#include "chatroom.h"

#include "messenger/core/displaytext.h"

#include "messenger/core/hvmsglibinterface.h"

#include <QMetaMethod>

#include <algorithm>

using HV::MessengerUI::HVMsgLibInterface;

ChatRoom::ChatRoom(HVMsgLibInterface* lib, Type type, const ChatMemberInfo& peer, const QString& roomId, QObject* parent)
    : QObject(parent), m_lib(lib), m_type(type), m_peer(peer), m_key(type == Single ? peer.jid : roomId)
{
}

ChatRoom::~ChatRoom() = default;

bool ChatRoom::Start()
{
    if (!m_lib || m_roomIndex != -1)
        return m_roomIndex != -1;
    m_roomIndex = m_lib->StartChat(m_key.toStdString(), HV::Messenger::ChatSessionType(m_type));
    if (m_roomIndex < 0) {
        m_roomIndex = -1;
        return false;
    }
    if (m_type == Single)
        m_lib->ChangeChatState(m_roomIndex, HV::Messenger::CHAT_STATE_ACTIVE);
    return true;
}

bool ChatRoom::Send(const QString& text)
{
    if (text.isEmpty() || text.count(QLatin1Char(' ')) == text.size())
        return false;
    if (!m_lib || m_roomIndex == -1) {
        AddSystemLine(tr("The message could not be sent: the chat room is not open."));
        return false;
    }
    m_lib->SendMsg(m_roomIndex, text.toStdWString());
    addLine({ChatLine::Mine, QString(), QString(), text, {}});
    return true;
}

void ChatRoom::ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text)
{
    const QString name = m_type == Single && sender.nickName.isEmpty() ? sender.jid : sender.nickName;
    addLine({ChatLine::Other, sender.jid, name, QString::fromStdWString(text), {}});
}

void ChatRoom::AddSystemLine(const QString& text) { addLine({ChatLine::System, QString(), QString(), text, {}}); }

void ChatRoom::ShowInvitedBy(const QString& inviterNickName)
{
    AddSystemLine(tr("%1 invited you to this chat.").arg(inviterNickName));
    emit signal_AttentionWanted();
}

void ChatRoom::addLine(ChatLine line)
{
    // A flood of messages must not grow the room without bound.
    if (m_lines.size() >= kMaxLines)
        m_lines.pop_front();
    m_lines.push_back(std::move(line));
    emit signal_LineAdded(int(m_lines.size()) - 1);
}

bool ChatRoom::AddMembers(const ChatMembers& added)
{
    // A member listed already stays listed once, whatever nickname it comes back with (a room
    // names its occupants by member id, the friend list by nickname).
    ChatMembers fresh;
    for (const ChatMemberInfo& m : added) {
        const auto same = [&m](const ChatMemberInfo& o) { return o.jid == m.jid; };
        if (!HasMember(m.jid) && std::none_of(fresh.begin(), fresh.end(), same))
            fresh.push_back(m);
    }
    if (fresh.empty())
        return true;
    // ">=": a batch must not step over the limit either.
    if (int(m_members.size() + fresh.size()) + 1 >= maxPeople)
        return false;
    m_members.insert(m_members.end(), fresh.begin(), fresh.end());
    m_members.sort([](const ChatMemberInfo& a, const ChatMemberInfo& b) { return a.nickName < b.nickName; });
    emit signal_Changed();
    return true;
}

void ChatRoom::RemoveMember(const QString& jid)
{
    m_members.remove_if([&jid](const ChatMemberInfo& m) { return m.jid == jid; });
    emit signal_Changed();
}

bool ChatRoom::HasMember(const QString& jid) const
{
    return std::any_of(m_members.begin(), m_members.end(), [&jid](const ChatMemberInfo& m) { return m.jid == jid; });
}

void ChatRoom::Close()
{
    if (m_lib && m_roomIndex != -1) {
        if (m_type == Single)
            m_lib->ChangeChatState(m_roomIndex, HV::Messenger::CHAT_STATE_GONE);
        m_lib->EndChat(m_roomIndex);
    }
    m_roomIndex = -1;
    emit signal_OnClose(m_key);
}

void ChatRoom::ReceiveImages(const ChatMemberInfo& sender, const std::vector<std::wstring>& addresses)
{
    if (addresses.empty())
        return;
    const QString name = m_type == Single && sender.nickName.isEmpty() ? sender.jid : sender.nickName;
    ChatLine line{ChatLine::Other, sender.jid, name, QString(), {}};
    for (const std::wstring& address : addresses)
        line.images.push_back(QString::fromStdWString(address));
    addLine(std::move(line));
}

void ChatRoom::ShowMemberLeft(const QString& nickName)
{
    AddSystemLine(tr("%1 left.").arg(DisplayText::isolated(nickName)));
}

void ChatRoom::ShowJoinState(bool entered, const ChatMemberInfo& member)
{
    if (HasMember(member.jid))
        return;
    const QString line = entered ? tr("%1 entered.") : tr("%1 left.");
    addLine({ChatLine::System, QString(), QString(), line.arg(DisplayText::isolated(member.nickName)), {}, member.jid,
             line});
}

void ChatRoom::RenameMember(const QString& jid, const QString& name)
{
    if (jid.isEmpty() || name.isEmpty())
        return;
    bool changed = false;
    for (ChatMemberInfo& m : m_members) {
        if (m.jid == jid && m.nickName != name) {
            m.nickName = name;
            changed = true;
        }
    }
    if (!m_ownerJid.isEmpty() && m_ownerJid == jid && m_ownerNickName != name) {
        m_ownerNickName = name;
        changed = true;
    }
    bool shown = false;
    for (ChatLine& line : m_lines) {
        if (line.type == ChatLine::Other && line.senderId == jid && line.nickName != name) {
            line.nickName = name;
            shown = true;
        } else if (line.type == ChatLine::System && line.aboutId == jid) {
            line.text = line.aboutText.arg(DisplayText::isolated(name));
            shown = true;
        }
    }
    if (changed) {
        m_members.sort([](const ChatMemberInfo& a, const ChatMemberInfo& b) { return a.nickName < b.nickName; });
        emit signal_Changed();
    }
    if (shown)
        emit signal_MemberRenamed(jid, name);
}

void ChatRoom::ShowPresenceNotice(bool ownChange, const QString& nickName, int presence)
{
    const bool offline = presence == HV::Messenger::PRESENCE_OFFLINE;
    if (offline && !ownChange)
        AddSystemLine(tr("%1 are offline.\n Reconnection, chatting again the proceeding.")
                          .arg(DisplayText::isolated(nickName)));
    m_inputLimit = offline ? 200 : 500;
    emit signal_Changed();
}

void ChatRoom::RequestExit()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&ChatRoom::signal_ExitRequested)))
        emit signal_ExitRequested();
    else
        Close();
}

bool ChatRoom::ChangeRoomType(int type, const QString& roomId, const ChatMembers& added)
{
    if (type != Multi || m_type == Multi || roomId.isEmpty())
        return false;
    if (m_lib && m_roomIndex != -1)
        m_lib->EndChat(m_roomIndex);
    m_roomIndex = -1;
    m_type = Multi;
    m_key = roomId;
    AddMembers(added);
    Start();
    emit signal_RoomTypeChanged();
    return true;
}

void ChatRoom::SendVoiceInvite(const std::list<std::string>& memberJids, int channelId, const QString& text)
{
    const HV::Messenger::LoginInfo* login = m_lib ? m_lib->GetLoginInfo() : nullptr;
    if (!login || m_roomIndex == -1)
        return;
    std::wstring wide = text.toStdWString();
    m_lib->PostSysMsgForVoiceInvite(m_roomIndex, memberJids, m_voiceServer.domain.toStdString(), m_voiceServer.port,
                                    channelId, login->jid, wide);
}

void ChatRoom::SetVoiceButtonState(int state)
{
    if (m_voiceButtonState == state)
        return;
    m_voiceButtonState = state;
    emit signal_VoiceButtonStateChanged(state);
}
