#include "chatroom.h"

#include "messenger/core/hvmsglibinterface.h"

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
    addLine({ChatLine::Mine, QString(), QString(), text});
    return true;
}

void ChatRoom::ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text)
{
    const QString name = m_type == Single && sender.nickName.isEmpty() ? sender.jid : sender.nickName;
    addLine({ChatLine::Other, sender.jid, name, QString::fromStdWString(text)});
}

void ChatRoom::AddSystemLine(const QString& text) { addLine({ChatLine::System, QString(), QString(), text}); }

void ChatRoom::addLine(ChatLine line)
{
    m_lines.push_back(std::move(line));
    emit signal_LineAdded(int(m_lines.size()) - 1);
}

bool ChatRoom::AddMembers(const ChatMembers& added)
{
    // ">=": a batch must not step over the limit either.
    if (int(m_members.size() + added.size()) + 1 >= maxPeople)
        return false;
    m_members.insert(m_members.end(), added.begin(), added.end());
    m_members.sort([](const ChatMemberInfo& a, const ChatMemberInfo& b) { return a.nickName < b.nickName; });
    m_members.unique([](const ChatMemberInfo& a, const ChatMemberInfo& b) { return a.jid == b.jid; });
    return true;
}

void ChatRoom::RemoveMember(const QString& jid)
{
    m_members.remove_if([&jid](const ChatMemberInfo& m) { return m.jid == jid; });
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
