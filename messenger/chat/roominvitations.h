#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class ChatRoom;

// The invitations of a room, held until the room is entered: a room just asked for is still
// locked on the server until its owner accepted the configuration, and an invitee who answers
// before that finds no room. The line that tells the room about an invitation goes with it.
class RoomInvitations : public QObject
{
    Q_OBJECT

public:
    // Invitations a room keeps waiting at most; more are dropped (a hostile drop list).
    static constexpr std::size_t kMaxWaiting = 64;

    explicit RoomInvitations(ChatRoom* room);
    // The room's own, made on first use.
    static RoomInvitations* of(ChatRoom* room);

    // Sends the invitation now when the room is entered, else once it is.
    void invite(const QString& id, const std::string& reason, const QString& line);
    std::size_t waiting() const { return m_waiting.size(); }

private:
    struct Invitation
    {
        QString id;
        std::string reason;
        QString line;
    };
    bool entered() const;
    void roomEntered(int index);
    void send(const Invitation& invitation);

    ChatRoom* m_room;
    std::vector<Invitation> m_waiting;
};
