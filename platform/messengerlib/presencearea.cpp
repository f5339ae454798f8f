#include "presencearea.h"

#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>
#include <QXmppClient.h>
#include <QXmppPresence.h>
#include <QXmppRosterManager.h>
#include <QXmppUtils.h>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

int presenceState(const QXmppPresence& presence, bool playing)
{
    if (presence.type() != QXmppPresence::Available)
        return PRESENCE_OFFLINE;
    if (playing)
        return PRESENCE_PLAYING;
    switch (presence.availableStatusType()) {
    case QXmppPresence::Away:
    case QXmppPresence::XA: return PRESENCE_AWAY;
    case QXmppPresence::DND: return PRESENCE_BUSY;
    default: return PRESENCE_ONLINE;
    }
}

} // namespace

PresenceArea::Peek PresenceArea::read(const QDomElement& stanza)
{
    Peek peek;
    peek.from = stanza.attribute("from");
    const QDomElement nick = stanza.firstChildElement("nick");
    if (nick.namespaceURI() == QLatin1String(kNickNs))
        peek.nick = bounded(nick.text(), kMaxName);
    const QDomElement game = stanza.firstChildElement("game");
    if (!game.isNull() && game.namespaceURI() == QLatin1String(kGameNs)) {
        peek.playing = true;
        peek.gameTitle = bounded(game.text(), kMaxName);
        peek.gameCode = bounded(game.attribute("code"), kMaxName);
        peek.gameStatus = bounded(game.attribute("status"), kMaxName);
    }
    return peek;
}

void PresenceArea::peek(const QDomElement& stanza)
{
    m_peek = read(stanza);
}

int PresenceArea::presenceOf(const QString& bareJid) const
{
    int best = PRESENCE_OFFLINE;
    const auto all = m_session.rosterManager()->getAllPresencesForBareJid(bareJid);
    for (const QXmppPresence& presence : all) {
        const int state = presenceState(presence, false);
        if (state == PRESENCE_ONLINE)
            return state;
        if (state != PRESENCE_OFFLINE)
            best = state;
    }
    return best;
}

void PresenceArea::handle(const QXmppPresence& presence)
{
    const QString bare = QXmppUtils::jidToBareJid(presence.from());
    switch (presence.type()) {
    case QXmppPresence::Subscribe:
        m_session.roster().handleSubscribe(presence);
        return;
    case QXmppPresence::Unsubscribe:
    case QXmppPresence::Unsubscribed:
        m_session.roster().handleUnsubscribed(bare);
        return;
    case QXmppPresence::Available:
    case QXmppPresence::Unavailable:
        handleFriend(presence, bare);
        return;
    default:
        return;
    }
}

void PresenceArea::handleFriend(const QXmppPresence& presence, const QString& bare)
{
    const QString from = presence.from();
    auto& known = m_session.roster().known();
    if (bare.compare(m_session.account().jid, Qt::CaseInsensitive) == 0 || !known.contains(bare))
        return;
    const bool playing = m_peek.from == from && m_peek.playing && presence.type() == QXmppPresence::Available;
    FriendInfo& info = known[bare];
    if (presence.type() == QXmppPresence::Available)
        m_seenAvailable.insert(bare.toLower());
    int state = presenceState(presence, playing);
    if (state == PRESENCE_OFFLINE)
        state = presenceOf(bare);
    const bool gameChanged = playing && (u8(m_peek.gameTitle) != info.gameTitle || u8(m_peek.gameCode) != info.gameCode
                                         || u8(m_peek.gameStatus) != info.gameStatus);
    info.prevPresence = info.presence;
    info.presence = state;
    if (playing) {
        info.gameTitle = u8(m_peek.gameTitle);
        info.gameCode = u8(m_peek.gameCode);
        info.gameStatus = u8(m_peek.gameStatus);
    }
    // While the roster's cards are read the caller knows no friends yet: the list it gets
    // carries this presence (one row each), not a callback per friend before it.
    if (!m_session.roster().rosterReported())
        return;
    const FriendInfo copy = info;
    m_session.post([copy, gameChanged](ClientState& s) {
        s.friends[copy.id] = copy;
        if (!s.handler)
            return;
        const std::shared_ptr<bool> live = s.live;
        s.handler->OnFriendPresence(copy.id, PresenceStateType(copy.presence));
        if (*live && gameChanged)
            s.handler->OnFriendPresenceOfGame(copy.id, copy.gameTitle, copy.gameCode, copy.gameStatus);
    });
}

void PresenceArea::changePresence(int presence)
{
    m_presence = presence;
    QXmppPresence stanza(presence == PRESENCE_OFFLINE || presence == PRESENCE_INVISIBLE ? QXmppPresence::Unavailable
                                                                                         : QXmppPresence::Available);
    if (presence == PRESENCE_AWAY)
        stanza.setAvailableStatusType(QXmppPresence::Away);
    else if (presence == PRESENCE_EXTENDED_AWAY)
        stanza.setAvailableStatusType(QXmppPresence::XA);
    else if (presence == PRESENCE_BUSY)
        stanza.setAvailableStatusType(QXmppPresence::DND);
    else if (presence == PRESENCE_CHAT)
        stanza.setAvailableStatusType(QXmppPresence::Chat);
    if (presence == PRESENCE_PLAYING) {
        QXmppElement game = element("game", kGameNs);
        game.setAttribute("code", m_gameCode);
        game.setAttribute("status", m_gameStatus);
        game.setValue(m_gameTitle);
        stanza.setExtensions({game});
    }
    if (!m_session.signedIn())
        return;
    // QXmppClient::setClientPresence ends the stream after an unavailable presence. A member
    // who goes offline stays signed in, unseen: the server tells the friends and the rooms
    // (which the member thereby leaves), keeps messages for later, and the member can come
    // back at any time without a new sign-in.
    if (stanza.type() == QXmppPresence::Unavailable)
        m_session.client()->sendPacket(stanza);
    else
        m_session.client()->setClientPresence(stanza);
    const std::string jid = u8(m_session.account().jid);
    m_session.post([jid, presence](ClientState& s) {
        s.login.presence = presence;
        if (s.handler)
            s.handler->OnMyPresence(jid, PresenceStateType(presence));
    });
}

void PresenceArea::setOwnGame(const QString& title, const QString& code, const QString& status)
{
    m_gameTitle = title;
    m_gameCode = code;
    m_gameStatus = status;
    if (m_presence == PRESENCE_PLAYING)
        changePresence(PRESENCE_PLAYING);
}

} // namespace Messenger
} // namespace HV
