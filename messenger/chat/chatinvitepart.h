#pragma once

#include "multichatrequest.h"

#include <QObject>
#include <QString>

#include <list>
#include <string>

class ChatDialog;
class QDragEnterEvent;
class QDropEvent;

// The chat window's invitations: the members a new room starts with, the menu's "Chat
// invitation", friends dropped on the window, and the move of a one-to-one chat into a
// multi-user room (the window stays, the room's key changes).
class ChatInvitePart : public QObject
{
    Q_OBJECT

public:
    explicit ChatInvitePart(ChatDialog& window);

    // The one-to-one room's own name, which an invitation names when the chat grows into a room.
    QString singleRoomName() const { return m_singleRoomName; }

    // The members a room made here starts with; a room joined by its name starts empty.
    void inviteInitialMembers();
    // The listed members are skipped; formerRoomName is the one-to-one room a multi-user room
    // grew from, else empty.
    void inviteUsers(std::list<QString> ids, const QString& formerRoomName);
    void inviteUserIds(const std::list<std::string>& ids);
    void changeToMultiChat(MultiChatRequest& request);
    void inviteFromMenu();

    // Only a drag of friends from a friend list is taken.
    static void acceptDrag(QDragEnterEvent* event, const QObject* window);
    void dropFriends(QDropEvent* event);

private:
    void sendInvitations(const std::list<QString>& ids, const QString& formerRoomName);

    ChatDialog& m_window;
    std::list<QString> m_inviteIds;
    QString m_singleRoomName;
};
