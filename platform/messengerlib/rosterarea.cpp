#include "rosterarea.h"

#include "senderpolicy.h"
#include "xmppsession.h"
#include "xmltext.h"
#include "xmppwire.h"

#include <QDateTime>
#include <QDomElement>
#include <QXmppClient.h>
#include <QXmppPresence.h>
#include <QXmppRosterManager.h>
#include <QXmppUtils.h>

#include <memory>

namespace HV {
namespace Messenger {

using namespace Wire;

FriendInfo RosterArea::friendFromRoster(const QString& bareJid) const
{
    FriendInfo info = m_known.value(bareJid);
    info.id = u8(bareJid);
    const QXmppRosterIq::Item entry = m_session.rosterManager()->getRosterEntry(bareJid);
    // "from" while asking back is a request the user accepted whose requester has not signed in
    // since to complete it: a friend already (listed offline until the requester comes).
    const bool acceptedAskingBack = entry.subscriptionType() == QXmppRosterIq::Item::From &&
                                    entry.subscriptionStatus() == QLatin1String("subscribe");
    if (entry.subscriptionType() == QXmppRosterIq::Item::Both || acceptedAskingBack)
        info.relation = RELATION_FRIEND;
    else if (entry.subscriptionStatus() == QLatin1String("subscribe"))
        info.relation = RELATION_REQUEST_SENT;
    else
        info.relation = RELATION_NONE;
    QStringList groups = entry.groups().values();
    groups.sort();
    info.groups.clear();
    for (const QString& group : groups)
        info.groups.push_back(wide(group));
    return info;
}

void RosterArea::onRosterReceived()
{
    if (!m_session.signedIn()) {
        m_rosterPending = true;
        return;
    }
    m_rosterPending = false;
    m_rosterReported = false;
    m_known.clear();
    const QStringList jids = m_session.rosterManager()->getRosterBareJids();
    for (const QString& jid : jids) {
        FriendInfo info = friendFromRoster(jid);
        // Presences that came before the roster are kept by QXmpp; start from them.
        info.presence = m_session.presence().presenceOf(jid);
        m_known.insert(jid, info);
    }
    fetchFriendCards(jids);
}

struct RosterArea::CardFetch
{
    QStringList jids;
    int next = 0;
    int inFlight = 0;
    int epoch = 0;
    bool pumping = false;
};

void RosterArea::fetchFriendCards(const QStringList& jids)
{
    auto fetch = std::make_shared<CardFetch>();
    fetch->jids = jids;
    fetch->epoch = ++m_fetchEpoch;
    if (jids.isEmpty()) {
        reportRoster();
        return;
    }
    pumpCards(fetch);
}

// Keeps kCardsInFlight card requests out until every card is in; a request that fails at once
// (the connection is down) comes back inside the loop, which then simply goes on.
void RosterArea::pumpCards(const std::shared_ptr<CardFetch>& fetch)
{
    if (fetch->pumping)
        return;
    fetch->pumping = true;
    while (fetch->epoch == m_fetchEpoch && fetch->inFlight < kCardsInFlight && fetch->next < fetch->jids.size()) {
        const QString jid = fetch->jids.at(fetch->next++);
        ++fetch->inFlight;
        m_session.cards().request(jid, [this, jid, fetch](bool ok, QString nick, QString photo) {
            --fetch->inFlight;
            if (fetch->epoch != m_fetchEpoch)
                return;  // a later roster or connection took over
            if (ok && m_known.contains(jid)) {
                m_known[jid].nickName = wide(nick);
                m_known[jid].profileImageUrl = u8(photo);
            }
            if (fetch->inFlight == 0 && fetch->next >= fetch->jids.size())
                reportRoster();
            else
                pumpCards(fetch);
        });
    }
    fetch->pumping = false;
}

void RosterArea::reportRoster()
{
    m_rosterReported = true;
    FriendMap map;
    for (const FriendInfo& info : m_known)
        map.emplace(info.id, info);
    // Thousands of records: moved on, copied once only, for the caller's own map.
    m_session.post([map = std::move(map)](ClientState& s) mutable {
        s.friends = std::move(map);
        if (s.handler)
            s.handler->OnFriendList(s.friends);
    });
}

void RosterArea::postFriend(const FriendInfo& info, int wasRelation, bool announce)
{
    m_session.post([info, wasRelation, announce](ClientState& s) {
        s.friends[info.id] = info;
        if (!s.handler || !announce)
            return;
        if (info.relation == RELATION_FRIEND && wasRelation != RELATION_FRIEND)
            s.handler->OnFriendAdded(info.id);
        else if (info.relation != RELATION_FRIEND && wasRelation == RELATION_FRIEND)
            s.handler->OnFriendRemoved(info.id);
        else
            s.handler->OnFriendUpdated(info.id);
    });
}

void RosterArea::onRosterItem(const QString& bareJid, bool removed)
{
    if (!m_session.signedIn())
        return;
    const bool known = m_known.contains(bareJid);
    const int wasRelation = m_known.value(bareJid).relation;
    if (removed) {
        m_known.remove(bareJid);
        const std::string id = u8(bareJid);
        m_session.post([id, wasRelation](ClientState& s) {
            s.friends.erase(id);
            if (s.handler && wasRelation == RELATION_FRIEND)
                s.handler->OnFriendRemoved(id);
        });
        return;
    }
    const FriendInfo info = friendFromRoster(bareJid);
    m_known.insert(bareJid, info);
    if (known) {
        postFriend(info, wasRelation, true);
        return;
    }
    m_session.cards().request(bareJid, [this, bareJid, wasRelation](bool ok, QString nick, QString photo) {
        if (!m_known.contains(bareJid))
            return;
        FriendInfo& current = m_known[bareJid];
        if (ok) {
            current.nickName = wide(nick);
            current.profileImageUrl = u8(photo);
        }
        postFriend(current, wasRelation, true);
    });
}

void RosterArea::handleSubscribe(const QXmppPresence& presence)
{
    const QString bare = QXmppUtils::jidToBareJid(presence.from());
    const QXmppRosterIq::Item entry = m_session.rosterManager()->getRosterEntry(bare);
    const bool weAsked = entry.subscriptionType() == QXmppRosterIq::Item::To
                         || entry.subscriptionType() == QXmppRosterIq::Item::Both
                         || entry.subscriptionStatus() == QLatin1String("subscribe");
    if (weAsked) {
        // The member answers the request the user made: completing it is the user's own choice.
        QXmppPresence subscribed(QXmppPresence::Subscribed);
        subscribed.setTo(bare);
        m_session.client()->sendPacket(subscribed);
        return;
    }
    const std::string id = u8(bare);
    const std::string when = std::to_string(QDateTime::currentSecsSinceEpoch());
    // The name that comes with a request is the requester's card on the server, never the
    // greeting the request carries: that is free text, and could name anyone.
    const int generation = m_session.generation();
    m_session.cards().request(bare, [this, generation, id, when](bool, QString card, QString) {
        if (generation != m_session.generation())
            return;
        const std::wstring nick = wide(card);
        m_session.post([id, nick, when](ClientState& s) {
            if (s.handler)
                s.handler->OnFriendAddRequest(id, nick, when);
        });
    });
}

void RosterArea::addFriend(const QString& id, const QString& greeting)
{
    const std::string key = u8(id);
    const bool valid = SenderPolicy::isRoomAddress(id) && id.compare(m_session.account().jid, Qt::CaseInsensitive) != 0;
    bool sent = false;
    if (valid && m_session.live()) {
        QXmppPresence request(QXmppPresence::Subscribe);
        request.setTo(id);
        QXmppElement nick = element("nick", kNickNs);
        nick.setValue(bounded(greeting, kMaxName));
        request.setExtensions({nick});
        sent = m_session.client()->sendPacket(request);
    }
    const std::string result = sent ? "0" : (valid ? "503" : "400");
    m_session.post([sent, key, result](ClientState& s) {
        if (s.handler)
            s.handler->OnFriendAddRequestResult(sent, key, result);
    });
}

void RosterArea::removeFriend(const QString& id)
{
    const std::string key = u8(id);
    m_session.sendIq("set", QString(),
           XmlText().open("query", "jabber:iq:roster").open("item").attr("jid", id).attr("subscription", "remove").close()
               .close().done(),
           [this, key](bool ok, const QDomElement&) {
               m_session.post([ok, key](ClientState& s) {
                   if (s.handler)
                       s.handler->OnFirnedDeleteRequestResult(ok, key, ok ? "0" : "500");
               });
           });
}

void RosterArea::respondFriend(bool accepted, const QString& id)
{
    bool sent = false;
    if (m_session.live() && SenderPolicy::isRoomAddress(id)) {
        QXmppPresence answer(accepted ? QXmppPresence::Subscribed : QXmppPresence::Unsubscribed);
        answer.setTo(id);
        sent = m_session.client()->sendPacket(answer);
        if (accepted && sent) {
            // Friendship goes both ways: ask back, which the requester's client completes.
            QXmppPresence back(QXmppPresence::Subscribe);
            back.setTo(id);
            m_session.client()->sendPacket(back);
        }
    }
    m_session.post([sent](ClientState& s) {
        if (s.handler)
            s.handler->OnFriendAddResponse(sent);
    });
}

void RosterArea::updateGroups(const QString& id, const QStringList& groups)
{
    const QXmppRosterIq::Item entry = m_session.rosterManager()->getRosterEntry(id);
    m_session.rosterManager()->addItem(id, entry.name(), QSet<QString>(groups.begin(), groups.end()));
}

void RosterArea::signedIn()
{
    if (m_rosterPending)
        onRosterReceived();
}

void RosterArea::handleUnsubscribed(const QString& bareJid)
{
    const std::string id = u8(bareJid);
    m_session.post([id](ClientState& s) {
        if (s.handler)
            s.handler->OnFriendUnsubscribed(id);
    });
}

} // namespace Messenger
} // namespace HV
