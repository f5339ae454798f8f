#pragma once

#include "messengertypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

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

    // Cards read at once while the roster is read: the server answers them one after another,
    // so more in flight only wait there (and time out at its far end).
    static constexpr int kCardsInFlight = 16;

    // A new connection: a roster that came before sign-in is no longer waiting.
    void reset()
    {
        m_rosterPending = false;
        m_rosterReported = false;
        ++m_fetchEpoch;
    }
    // OnConnect was reported: the roster that came before it is reported now.
    void signedIn();
    void onRosterReceived();
    void onRosterItem(const QString& bareJid, bool removed);
    void handleSubscribe(const QXmppPresence& presence);
    void handleUnsubscribed(const QString& bareJid);

    QHash<QString, FriendInfo>& known() { return m_known; }
    // OnFriendList was posted for this roster: until then what is learnt of its members (their
    // presences) goes into the list instead of callbacks of its own.
    bool rosterReported() const { return m_rosterReported; }

private:
    struct CardFetch;
    FriendInfo friendFromRoster(const QString& bareJid) const;
    void fetchFriendCards(const QStringList& jids);
    void pumpCards(const std::shared_ptr<CardFetch>& fetch);
    void reportRoster();
    void postFriend(const FriendInfo& info, int wasRelation, bool announce);

    XmppSession& m_session;
    QHash<QString, FriendInfo> m_known;  // roster members with what we learnt about them
    bool m_rosterPending = false;
    bool m_rosterReported = false;
    int m_fetchEpoch = 0;  // a fetch of an earlier roster or connection stops at its next answer
};

} // namespace Messenger
} // namespace HV
