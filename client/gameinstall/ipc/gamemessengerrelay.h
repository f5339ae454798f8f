#pragma once

#include <QByteArray>
#include <QString>

// The messenger side of the game channel: what games may ask of the messenger (friends,
// one-to-one chats, peer-to-peer system messages). The messenger host installs its relay while
// the messenger runs; without one every request answers "not available".
class GameMessengerRelay
{
public:
    virtual ~GameMessengerRelay() = default;

    // The friend at a position of the friend list in its key order; false past its end.
    virtual bool getFriendAt(int position, QString& memberNo, QString& nickname, QString& text) = 0;
    // The room index of a new one-to-one chat, -1 on failure.
    virtual int startChat(const QString& memberNo) = 0;
    virtual void endChat(int room) = 0;
    // text holds 8-bit characters, each byte one ISO 8859-1 character.
    virtual void sendMessage(int room, const QByteArray& text) = 0;
    virtual void postSysMsgP2P(const QByteArray& senderId, quint16 senderLength, const QByteArray& receiverId,
                               quint16 receiverLength, const QByteArray& message, quint16 messageLength) = 0;

    // Not owned; the installer removes it (nullptr) before it goes.
    static void install(GameMessengerRelay* relay);
    static GameMessengerRelay* installed();
};
