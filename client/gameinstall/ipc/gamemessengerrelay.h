#pragma once

#include <QByteArray>
#include <QString>

class QLocalSocket;

// The messenger side of the game channel: what games may ask of the messenger (friends,
// one-to-one chats, peer-to-peer system messages). The messenger host installs its relay while
// the messenger runs; without one every request answers "not available". Each request names
// the game's socket, so that a game reaches only what it opened itself.
class GameMessengerRelay
{
public:
    virtual ~GameMessengerRelay() = default;

    // The friend at a position of the friend list in its key order; false past its end.
    virtual bool getFriendAt(int position, QString& memberNo, QString& nickname, QString& text) = 0;
    // The room index of a new one-to-one chat, -1 on failure.
    virtual int startChat(QLocalSocket* game, const QString& memberNo) = 0;
    virtual void endChat(QLocalSocket* game, int room) = 0;
    // text is the packet's field up to its first zero, at most its 2048 bytes.
    virtual void sendMessage(QLocalSocket* game, int room, const QByteArray& text) = 0;
    virtual void postSysMsgP2P(QLocalSocket* game, const QByteArray& senderId, quint16 senderLength, const QByteArray& receiverId,
                               quint16 receiverLength, const QByteArray& message, quint16 messageLength) = 0;

    // Not owned; the installer removes it (nullptr) before it goes.
    static void install(GameMessengerRelay* relay);
    static GameMessengerRelay* installed();
};
