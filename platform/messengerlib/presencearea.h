#pragma once

#include "messengertypes.h"

#include <QSet>
#include <QString>

class QDomElement;
class QXmppPresence;

namespace HV {
namespace Messenger {

class XmppSession;

// Presence both ways: the user's own (with the game it plays) and each friend's, with the game
// presence our own element carries. Subscription presences go on to the roster.
class PresenceArea
{
public:
    // What the raw presence carried, for the parsed one that follows.
    struct Peek
    {
        QString from;
        QString nick;  // XEP-0172 nickname of a subscription request
        bool playing = false;
        QString gameTitle, gameCode, gameStatus;
    };

    explicit PresenceArea(XmppSession& session) : m_session(session) {}

    void changePresence(int presence);
    // The user's own game as the platform reported it; a playing presence is sent again.
    void setOwnGame(const QString& title, const QString& code, const QString& status);
    // OnConnect was reported: the user is online.
    void signedIn()
    {
        m_presence = PRESENCE_ONLINE;
        m_seenAvailable.clear();
    }
    // Whether the member was seen available since the sign-in.
    bool seenAvailable(const QString& bareJid) const { return m_seenAvailable.contains(bareJid.toLower()); }

    // The nickname and game element of a raw presence stanza, each within its bound.
    static Peek read(const QDomElement& stanza);
    void peek(const QDomElement& stanza);
    const Peek& peeked() const { return m_peek; }
    void setPeeked(const Peek& peek) { m_peek = peek; }
    // A presence of a member (not of a room) once signed in.
    void handle(const QXmppPresence& presence);
    // The best presence QXmpp holds of the member's resources.
    int presenceOf(const QString& bareJid) const;

private:
    void handleFriend(const QXmppPresence& presence, const QString& bare);

    XmppSession& m_session;
    QString m_gameTitle, m_gameCode, m_gameStatus;
    int m_presence = PRESENCE_ONLINE;
    Peek m_peek;
    // Friends only: bounded by the roster.
    QSet<QString> m_seenAvailable;
};

} // namespace Messenger
} // namespace HV
