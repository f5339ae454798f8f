#include "chatinvitepart.h"

#include "chatdialog.h"
#include "chatmanager.h"
#include "chatusagelog.h"
#include "friendpicker.h"
#include "roominvitations.h"

#include "messenger/core/helpers.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QThread>

ChatInvitePart::ChatInvitePart(ChatDialog& window) : QObject(&window), m_window(window)
{
    if (const ChatRoom* room = m_window.room()) {
        for (const ChatMemberInfo& m : room->members())
            m_inviteIds.push_back(m.jid);
    }
    if (m_window.GetRoomType() == ChatRoom::Single)
        m_singleRoomName =
            QStringLiteral("^s_") + jidToId(m_window.GetPeer().jid) + QStringLiteral("_") + createUuidString();
}

void ChatInvitePart::inviteInitialMembers()
{
    if (m_window.GetRoomType() != ChatRoom::Multi || m_inviteIds.empty())
        return;
    sendInvitations(m_inviteIds, QString());
}

void ChatInvitePart::inviteUserIds(const std::list<std::string>& ids)
{
    std::list<QString> converted;
    for (const std::string& id : ids)
        converted.push_back(QString::fromStdString(id));
    inviteUsers(converted, QString());
}

void ChatInvitePart::inviteUsers(std::list<QString> ids, const QString& formerRoomName)
{
    const ChatRoom* room = m_window.room();
    ids.remove_if([room](const QString& id) { return room && room->HasMember(id); });
    if (ids.empty())
        return;
    sendInvitations(ids, formerRoomName);
    if (m_window.IsVoiceChatRunning()) {
        // The invitees must be in the room before the voice invitation reaches them.
        QThread::msleep(500);
        m_window.PostVoiceInvitation(ids);
    }
}

void ChatInvitePart::sendInvitations(const std::list<QString>& ids, const QString& formerRoomName)
{
    ChatRoom* room = m_window.room();
    HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge();
    if (bridge && room && room->roomIndex() != -1) {
        const HV::Messenger::FriendMap friends = bridge->GetFriends();
        const VoiceServerInfo& voice = room->voiceServer();
        const std::string reason =
            ChatManager::BuildInviteText(formerRoomName, voice.domain, QString::number(voice.port)).toStdString();
        const HV::Messenger::LoginInfo* login = m_window.login();
        const QString own = login ? QString::fromStdWString(login->nickName) : QString();
        for (const QString& id : ids) {
            const auto found = friends.find(id.toStdString());
            // The window's own context: the translations name the window.
            const QString line =
                found == friends.end()
                    ? QString()
                    : QCoreApplication::translate("ChatDialog", "%1 invited to %2")
                          .arg(own, QString::fromStdWString(found->second.nickName));
            RoomInvitations::of(room)->invite(id, reason, line);
        }
    }
    m_inviteIds.insert(m_inviteIds.end(), ids.begin(), ids.end());
    m_inviteIds.sort();
    m_inviteIds.unique();
}

void ChatInvitePart::changeToMultiChat(MultiChatRequest& request)
{
    ChatRoom* room = m_window.room();
    if (!room || (request.kind != MultiChatRequest::StartHere && request.kind != MultiChatRequest::JoinOther))
        return;
    const QString peerId = m_window.GetPeer().jid;
    ChatManager::Instance()->erasePendingVoiceInvite(peerId.toStdString());
    const QString oldRoomName = m_window.GetRoomName();
    const QString oldKey = m_window.GetRoomKey();
    QString roomName = request.roomName;
    if (request.kind == MultiChatRequest::StartHere) {
        HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge();
        roomName = bridge ? QString::fromStdString(bridge->GetMakeMultiRoomName()) : QString();
    }
    if (!room->ChangeRoomType(ChatRoom::Multi, roomName, {}))
        return;
    ChatManager::Instance()->ReplaceRoomKey(oldKey, m_window.GetRoomKey());
    m_window.RemoveMember(peerId);
    if (request.kind == MultiChatRequest::StartHere) {
        request.ids.push_back(peerId);
        // The peer is invited as well, so that the reason names the one-to-one room it grew from.
        inviteUsers(request.ids, oldRoomName);
    }
    m_window.update();
}

void ChatInvitePart::inviteFromMenu()
{
    sendChatUsageLog("chatroom.menu.invite");
    std::list<std::string> members;
    for (const ChatMemberInfo& m : m_window.GetMembers())
        members.push_back(m.jid.toStdString());
    FriendPicker* picker = FriendPicker::installed();
    if (!picker)
        return;
    const std::list<std::string> chosen =
        picker->pickToInvite(QCoreApplication::translate("ChatDialog", "invit chat"), members,
                             m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (chosen.empty())
        return;
    if (m_window.GetRoomType() == ChatRoom::Multi) {
        inviteUserIds(chosen);
        return;
    }
    MultiChatRequest request;
    for (const std::string& id : chosen)
        request.ids.push_back(QString::fromStdString(id));
    changeToMultiChat(request);
}

void ChatInvitePart::acceptDrag(QDragEnterEvent* event, const QObject* window)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kFriendDragFormat))) {
        event->ignore();
        return;
    }
    if (event->source() == window) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void ChatInvitePart::dropFriends(QDropEvent* event)
{
    FriendTree* tree = nullptr;
    for (QObject* o = event->source(); o && !tree; o = o->parent()) {
        FriendTree* candidate = qobject_cast<FriendTree*>(o);
        if (candidate && candidate->carriesFriendsToChats())
            tree = candidate;
    }
    HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge();
    if (!tree || !bridge)
        return;
    const HV::Messenger::FriendMap friends = bridge->GetFriends();
    std::list<QString> ids;
    for (const auto& [id, item] : tree->getSelectedItems()) {
        Q_UNUSED(id)
        if (item && item->widget && friends.count(item->widget->getUserId()))
            ids.push_back(item->widget->userId());
    }
    if (ids.empty())
        return;
    if (m_window.GetRoomType() == ChatRoom::Multi) {
        inviteUsers(ids, QString());
    } else {
        if (ids.front() == m_window.GetPeer().jid)
            return;
        MultiChatRequest request{MultiChatRequest::StartHere, QString(), ids};
        changeToMultiChat(request);
    }
    if (m_window.isMinimized())
        m_window.showNormal();
}
