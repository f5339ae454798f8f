#pragma once

#include "messengertypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QXmppPresence;

namespace HV {
namespace Messenger {

class XmppSession;

// Friends as the roster holds them: the list with each member's card, requests both ways,
// removal and categories (roster groups). Knows what was learnt about each roster member; the
// other areas read and update that through known().
class RosterArea
{
public:
    explicit RosterArea(XmppSession& session) : m_session(session) {}

    void addFriend(const QString& id, const QString& greeting);
    void removeFriend(const QString& id);
    void respondFriend(bool accepted, const QString& id);
    void updateGroups(const QString& id, const QStringList& groups);

    // A new connection: a roster that came before sign-in is no longer waiting.
    void reset() { m_rosterPending = false; }
    // OnConnect was reported: the roster that came before it is reported now.
    void signedIn();
    void onRosterReceived();
    void onRosterItem(const QString& bareJid, bool removed);
    void handleSubscribe(const QXmppPresence& presence);
    void handleUnsubscribed(const QString& bareJid);

    QHash<QString, FriendInfo>& known() { return m_known; }

private:
    FriendInfo friendFromRoster(const QString& bareJid) const;
    void fetchFriendCards(const QStringList& jids);
    void postFriend(const FriendInfo& info, int wasRelation, bool announce);

    XmppSession& m_session;
    QHash<QString, FriendInfo> m_known;  // roster members with what we learnt about them
    bool m_rosterPending = false;
};

} // namespace Messenger
} // namespace HV
