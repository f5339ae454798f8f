#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <string>

class QDomElement;
class QXmppMessage;
class QXmppPresence;

namespace HV {
namespace Messenger {

class XmppSession;

// Rooms (XEP-0045) on the server's conference service: joining and leaving, occupants with their
// real jids, the room's messages and subject, invitations and affiliations.
class RoomArea
{
public:
    // What a room's invitation (the muc#user <x> and its <invite>) carries, each within its bound.
    struct Invitation
    {
        std::string inviter;  // bare jid
        std::string reason, password;
    };

    explicit RoomArea(XmppSession& session) : m_session(session) {}

    static Invitation readInvitation(const QDomElement& invite, const QDomElement& x);

    // Signed in: asks the server for its services, among them the conference service.
    void discover();
    // The connection ended: no room is joined any more.
    void clear() { m_occupants.clear(); }

    void joinRoom(const QString& room);
    void leaveRoom(const QString& room);
    void invite(const QString& room, const QString& id, const QString& reason);
    void setSubject(const QString& room, const QString& subject);
    void setAffiliation(const QString& room, const QString& realJid, int affiliation);

    bool has(const QString& room) const { return m_occupants.contains(room); }
    // The real bare jid of the occupant, or "".
    QString realJid(const QString& room, const QString& nick) const { return m_occupants.value(room).value(nick); }

    void handlePresence(const QXmppPresence& presence);
    void handleMessage(const QXmppMessage& message, const QDomElement& stanza);
    void handleInvitation(const QString& room, const QDomElement& invite, const QDomElement& x);

private:
    XmppSession& m_session;
    QHash<QString, QHash<QString, QString>> m_occupants;  // room → nick → real bare jid
    QStringList m_conferences;
};

} // namespace Messenger
} // namespace HV
