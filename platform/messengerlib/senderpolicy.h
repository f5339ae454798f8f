#pragma once

#include <QString>
#include <QStringList>

namespace HV {
namespace Messenger {

// Whom the client believes, decided from the sender address the server authenticated
// ("from"), never from anything inside a payload.
class SenderPolicy
{
public:
    // Push notices and administrator messages: the server itself, or the configured service
    // address (a bare jid; empty when none is configured).
    static bool isService(const QString& fromBare, const QString& domain, const QString& serviceJid);
    // Invitations: only rooms on one of the server's conference services.
    static bool isConferenceRoom(const QString& roomBare, const QStringList& conferenceServices);
    // Bot payloads in a room: the room itself (no nickname), or the occupant whose real jid is
    // the configured bot address.
    static bool isRoomBot(const QString& fromFull, const QString& roomBare, const QString& occupantRealBare,
                          const QString& botJid);
    // Our own payloads about a member (nickname, picture, game presence, P2P): the member is the
    // sender; for game presence of the user also the server or the service.
    static bool isOwnAccount(const QString& fromBare, const QString& ownBare);
    // A room address we can join: "node@service", nothing empty, no resource.
    static bool isRoomAddress(const QString& room);
    // The entries of the server's service list that are conference services.
    static QStringList conferenceServices(const QStringList& discoItems);
};

} // namespace Messenger
} // namespace HV
