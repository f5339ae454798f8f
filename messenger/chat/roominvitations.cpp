#include "roominvitations.h"

#include "chatroom.h"

#include "messenger/core/hvmsglibinterface.h"

#include <algorithm>

RoomInvitations::RoomInvitations(ChatRoom* room) : QObject(room), m_room(room)
{
    if (HV::MessengerUI::HVMsgLibInterface* lib = room->bridge()) {
        using B = HV::MessengerUI::HVMsgLibInterface;
        connect(lib, &B::signal_OnRoomCreation, this, &RoomInvitations::roomEntered);
        connect(lib, &B::signal_OnRoomJoined, this, &RoomInvitations::roomEntered);
    }
}

RoomInvitations* RoomInvitations::of(ChatRoom* room)
{
    auto* own = room->findChild<RoomInvitations*>(QString(), Qt::FindDirectChildrenOnly);
    return own ? own : new RoomInvitations(room);
}

bool RoomInvitations::entered() const
{
    HV::MessengerUI::HVMsgLibInterface* lib = m_room->bridge();
    int index = m_room->roomIndex();
    return lib && index != -1 && lib->GetChatRoomInfo(index).joined;
}

void RoomInvitations::invite(const QString& id, const std::string& reason, const QString& line)
{
    const Invitation invitation{id, reason, line};
    if (entered()) {
        send(invitation);
        return;
    }
    const auto same = [&id](const Invitation& i) { return i.id == id; };
    if (std::none_of(m_waiting.begin(), m_waiting.end(), same) && m_waiting.size() < kMaxWaiting)
        m_waiting.push_back(invitation);
}

void RoomInvitations::roomEntered(int index)
{
    if (index != m_room->roomIndex() || m_waiting.empty())
        return;
    const std::vector<Invitation> due = std::move(m_waiting);
    m_waiting.clear();
    for (const Invitation& invitation : due)
        send(invitation);
}

void RoomInvitations::send(const Invitation& invitation)
{
    HV::MessengerUI::HVMsgLibInterface* lib = m_room->bridge();
    if (!lib)
        return;
    if (!invitation.line.isEmpty()) {
        std::wstring line = invitation.line.toStdWString();
        lib->PostSysMsgForInvite(m_room->roomIndex(), line);
    }
    lib->InviteUser(m_room->roomIndex(), invitation.id.toStdString(), invitation.reason);
}
