#include "xmppsession.h"

#include "gamefriendrequest.h"
#include "senderpolicy.h"
#include "streamguard.h"
#include "trustedauthorities.h"

#include <QDateTime>
#include <QDomDocument>
#include <QSslSocket>
#include <QTimer>
#include <QXmppClient.h>
#include <QXmppClientExtension.h>
#include <QXmppConfiguration.h>
#include <QXmppIq.h>
#include <QXmppMessage.h>
#include <QXmppPresence.h>
#include <QXmppRosterManager.h>
#include <QXmppUtils.h>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>

namespace HV {
namespace Messenger {
namespace {

constexpr int kIqTimeoutMs = 15000;
constexpr int kSearchPageSize = 10;
constexpr int kMaxBody = 65536;
constexpr int kMaxName = 256;
constexpr int kMaxAddress = 2048;
constexpr int kMaxListed = 500;
constexpr int kMaxP2P = 65535;
constexpr const char* kGameNs = "urn:quarn:messenger:game";
constexpr const char* kNickNs = "http://jabber.org/protocol/nick";
constexpr const char* kMucNs = "http://jabber.org/protocol/muc";
constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";
constexpr const char* kCategoriesNs = "urn:quarn:messenger:categories";
constexpr const char* kShortMessagesNs = "urn:quarn:messenger:shortmessages";
constexpr const char* kBlockedNs = "urn:quarn:messenger:blocked";

std::string u8(const QString& text)
{
    return text.toStdString();
}

std::wstring wide(const QString& text)
{
    return text.toStdWString();
}

QString bounded(const QString& text, int limit)
{
    return text.left(limit);
}

QXmppElement element(const QString& tag, const QString& ns = QString())
{
    QXmppElement e;
    e.setTagName(tag);
    if (!ns.isEmpty())
        e.setAttribute("xmlns", ns);
    return e;
}

QXmppElement textElement(const QString& tag, const QString& text)
{
    QXmppElement e = element(tag);
    e.setValue(text);
    return e;
}

// An IQ carrying one child element of ours.
class RawIq : public QXmppIq
{
public:
    RawIq(QXmppIq::Type type, const QXmppElement& payload) : QXmppIq(type), m_payload(payload) {}

protected:
    void toXmlElementFromChild(QXmlStreamWriter* writer) const override { m_payload.toXml(writer); }

private:
    QXmppElement m_payload;
};

int chatStateBits(QXmppMessage::State state)
{
    switch (state) {
    case QXmppMessage::Active: return CHAT_STATE_ACTIVE;
    case QXmppMessage::Composing: return CHAT_STATE_COMPOSING;
    case QXmppMessage::Paused: return CHAT_STATE_PAUSED;
    case QXmppMessage::Inactive: return CHAT_STATE_INACTIVE;
    case QXmppMessage::Gone: return CHAT_STATE_GONE;
    default: return CHAT_STATE_NONE;
    }
}

QXmppMessage::State chatState(int bits)
{
    switch (bits) {
    case CHAT_STATE_ACTIVE: return QXmppMessage::Active;
    case CHAT_STATE_COMPOSING: return QXmppMessage::Composing;
    case CHAT_STATE_PAUSED: return QXmppMessage::Paused;
    case CHAT_STATE_INACTIVE: return QXmppMessage::Inactive;
    case CHAT_STATE_GONE: return QXmppMessage::Gone;
    default: return QXmppMessage::None;
    }
}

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

const char* affiliationText(int affiliation)
{
    switch (affiliation) {
    case ROOM_AFFILIATION_OUTCAST: return "outcast";
    case ROOM_AFFILIATION_MEMBER: return "member";
    case ROOM_AFFILIATION_ADMIN: return "admin";
    case ROOM_AFFILIATION_OWNER: return "owner";
    default: return "none";
    }
}

int affiliationOf(QXmppMucItem::Affiliation affiliation)
{
    switch (affiliation) {
    case QXmppMucItem::OutcastAffiliation: return ROOM_AFFILIATION_OUTCAST;
    case QXmppMucItem::MemberAffiliation: return ROOM_AFFILIATION_MEMBER;
    case QXmppMucItem::AdminAffiliation: return ROOM_AFFILIATION_ADMIN;
    case QXmppMucItem::OwnerAffiliation: return ROOM_AFFILIATION_OWNER;
    default: return ROOM_AFFILIATION_NONE;
    }
}

} // namespace

// Hands every stanza to the session before QXmpp's own managers see it.
class StanzaTap : public QXmppClientExtension
{
public:
    explicit StanzaTap(XmppSession* session) : m_session(session) {}
    bool handleStanza(const QDomElement& stanza) override { return m_session && m_session->handleStanza(stanza); }
    // A retired connection's stanzas reach nobody (it is deleted a little later).
    void detach() { m_session = nullptr; }

private:
    XmppSession* m_session;
};

XmppSession::XmppSession(Poster post) : m_post(std::move(post))
{
    makeClient();
}

// One QXmpp client per connection attempt: QXmpp cannot start a new connection while one is
// still being made, and the core asks for new attempts whenever it likes.
void XmppSession::makeClient()
{
    if (m_client) {
        m_tap->detach();
        m_client->disconnect(this);
        m_roster->disconnect(this);
        if (m_client->state() != QXmppClient::DisconnectedState)
            m_client->disconnectFromServer();
        m_client->deleteLater();
    }
    m_socket = nullptr;
    m_client = new QXmppClient(this);
    // The client's logger stays off: it would write the SASL exchange, and with it the token.
    m_client->setLogger(nullptr);
    // In front of QXmpp's parser: a stanza beyond the bounds ends the connection unparsed, and
    // the caller reconnects as after any loss.
    const StreamGuard* guard = StreamGuard::install(m_client);
    connect(guard, &StreamGuard::signal_breached, this, [this](StanzaBounds::Verdict verdict) {
        m_lostReason = std::string("Connection failed: a stanza was ") + StanzaBounds::describe(verdict);
    });
    m_tap = new StanzaTap(this);
    m_client->insertExtension(0, m_tap);
    m_roster = m_client->findExtension<QXmppRosterManager>();
    connect(m_client, &QXmppClient::connected, this, &XmppSession::onConnected);
    connect(m_client, &QXmppClient::disconnected, this, &XmppSession::onDisconnected);
    connect(m_client, &QXmppClient::error, this, [this](QXmppClient::Error e) { onError(int(e)); });
    connect(m_client, &QXmppClient::presenceReceived, this, &XmppSession::onPresence);
    connect(m_roster, &QXmppRosterManager::rosterReceived, this, &XmppSession::onRosterReceived);
    connect(m_roster, &QXmppRosterManager::itemAdded, this, [this](const QString& jid) { onRosterItem(jid, false); });
    connect(m_roster, &QXmppRosterManager::itemChanged, this, [this](const QString& jid) { onRosterItem(jid, false); });
    connect(m_roster, &QXmppRosterManager::itemRemoved, this, [this](const QString& jid) { onRosterItem(jid, true); });
}

XmppSession::~XmppSession()
{
    m_wanted = false;
    m_client->disconnect(this);
}

// ---- connection ----

void XmppSession::connectTo(const Account& account)
{
    disconnectNow();
    makeClient();
    m_account = account;
    m_wanted = true;
    m_signedIn = false;
    m_rosterPending = false;
    m_early.clear();
    m_lostReason.clear();
    ++m_generation;

    QXmppConfiguration config;
    config.setHost(account.host);
    config.setPort(account.port);
    config.setJid(account.jid);
    config.setPassword(account.token);
    config.setResource(account.resource);
    config.setStreamSecurityMode(QXmppConfiguration::TLSRequired);
    config.setIgnoreSslErrors(false);
    // Empty: QXmpp keeps the socket's default configuration.
    config.setCaCertificates(trustedAuthorities());
    config.setAutoReconnectionEnabled(false);
    config.setUseSASLAuthentication(true);
    config.setUseNonSASLAuthentication(false);
    config.setAutoAcceptSubscriptions(false);
    qDebug("messenger: connecting to %s:%u as %s", qPrintable(account.host), account.port, qPrintable(account.jid));
    m_client->connectToServer(config, QXmppPresence(QXmppPresence::Available));
}

void XmppSession::disconnectNow()
{
    m_wanted = false;
    m_signedIn = false;
    m_early.clear();
    ++m_generation;
    if (m_client->state() != QXmppClient::DisconnectedState)
        m_client->disconnectFromServer();
    m_occupants.clear();
    const auto pending = std::exchange(m_pending, {});
    for (const IqDone& done : pending)
        done(false, QDomElement());
    m_post([](ClientState& s) {
        s.login.presence = PRESENCE_OFFLINE;
        for (auto& [index, room] : s.rooms)
            room.joined = false;
    });
}

void XmppSession::setPassword(const QString& token)
{
    m_account.token = token;
}

void XmppSession::flush()
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->flush();
}

void XmppSession::shutdown()
{
    disconnectNow();
}

bool XmppSession::live() const
{
    return m_signedIn && m_client->isAuthenticated();
}

void XmppSession::onConnected()
{
    if (!m_wanted)
        return;
    // Chat is small messages each way: without this the kernel holds them back for the peer's
    // delayed acknowledgement, tens of milliseconds per message.
    m_socket = m_client->findChild<QSslSocket*>();
    if (m_socket)
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (!m_client->isAuthenticated()) {
        // QXmpp reports a stream without sign-in as connected; it is a failure here.
        m_lostReason = "Authentication failed";
        m_client->disconnectFromServer();
        return;
    }
    const int generation = m_generation;
    requestVCard(m_account.jid, [this, generation](bool, QString nick, QString photo) {
        if (generation != m_generation || !m_wanted)
            return;
        m_post([nick, photo](ClientState& s) {
            s.login.nickName = wide(nick);
            s.login.profileImageUrl = u8(photo);
        });
        finishLogin();
    });
}

void XmppSession::finishLogin()
{
    m_signedIn = true;
    m_presence = PRESENCE_ONLINE;
    const std::string jid = u8(m_account.jid);
    m_post([jid](ClientState& s) {
        s.login.presence = PRESENCE_ONLINE;
        if (s.handler)
            s.handler->OnConnect();
    });
    const int generation = m_generation;
    sendIq("get", m_account.jid.section('@', 1), QString(),
           [this, generation](bool ok, const QDomElement& reply) {
               if (!ok || generation != m_generation)
                   return;
               QStringList items;
               const QDomElement query = reply.firstChildElement("query");
               for (QDomElement item = query.firstChildElement("item"); !item.isNull() && items.size() < kMaxListed;
                    item = item.nextSiblingElement("item"))
                   items.append(item.attribute("jid"));
               m_conferences = SenderPolicy::conferenceServices(items);
               std::list<std::string> list;
               for (const QString& item : items)
                   list.push_back(u8(item));
               m_post([list](ClientState& s) {
                   s.disco = std::make_unique<std::list<std::string>>(list);
                   if (s.handler)
                       s.handler->OnDiscoItems(list);
               });
           });
    if (m_rosterPending)
        onRosterReceived();
    const QList<Early> early = std::exchange(m_early, {});
    for (const Early& stanza : early) {
        if (!stanza.message.isNull()) {
            handleMessage(stanza.message);
        } else {
            m_peek = stanza.peek;
            onPresence(stanza.presence);
        }
    }
}

void XmppSession::onError(int error)
{
    if (error == QXmppClient::XmppStreamError) {
        const auto condition = m_client->xmppStreamError();
        if (condition == QXmppStanza::Error::Conflict)
            m_lostReason = "Replaced by new connection";
        else if (condition == QXmppStanza::Error::NotAuthorized)
            m_lostReason = "Authentication failed";
        else if (m_lostReason.empty())
            m_lostReason = "Stream error";
    } else if (error == QXmppClient::KeepAliveError) {
        m_lostReason = "No answer from the server";
    } else if (m_lostReason.empty()) {
        m_lostReason = "Connection failed: " + u8(m_client->socketErrorString());
    }
    // A connection that never came up reports no disconnection of its own.
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation && m_wanted && m_client->state() == QXmppClient::DisconnectedState)
            reportLost(m_lostReason);
    });
}

void XmppSession::onDisconnected()
{
    if (m_wanted)
        reportLost(m_lostReason);
}

void XmppSession::reportLost(const std::string& reason)
{
    qDebug("messenger: connection lost (%s)", reason.c_str());
    m_wanted = false;
    m_signedIn = false;
    m_early.clear();
    m_occupants.clear();
    ++m_generation;
    const auto pending = std::exchange(m_pending, {});
    for (const IqDone& done : pending)
        done(false, QDomElement());
    m_post([reason](ClientState& s) {
        s.login.presence = PRESENCE_OFFLINE;
        for (auto& [index, room] : s.rooms)
            room.joined = false;
        if (!s.handler)
            return;
        if (!reason.empty())
            s.handler->OnDisconnectResult(reason);
        s.handler->OnDisconnect();
    });
}

// ---- raw requests ----

void XmppSession::sendIq(const QString& type, const QString& to, const QString& payloadXml, IqDone done)
{
    // payloadXml empty: a disco#items query (the only request without a payload of its own).
    QXmppElement payload;
    if (payloadXml.isEmpty()) {
        payload = element("query", "http://jabber.org/protocol/disco#items");
    } else {
        QDomDocument document;
        if (!document.setContent(payloadXml, true)) {
            done(false, QDomElement());
            return;
        }
        payload = QXmppElement(document.documentElement());
    }
    RawIq iq(type == "set" ? QXmppIq::Set : QXmppIq::Get, payload);
    const QString id = QString("q%1").arg(++m_nextIq);
    iq.setId(id);
    iq.setTo(to);
    if (!m_client->isAuthenticated() || !m_client->sendPacket(iq)) {
        done(false, QDomElement());
        return;
    }
    m_pending.insert(id, std::move(done));
    QTimer::singleShot(kIqTimeoutMs, this, [this, id] {
        const IqDone done = m_pending.take(id);
        if (done)
            done(false, QDomElement());
    });
}

bool XmppSession::handleStanza(const QDomElement& stanza)
{
    const QString tag = stanza.tagName();
    if (tag == QLatin1String("iq")) {
        const QString type = stanza.attribute("type");
        if (type != QLatin1String("result") && type != QLatin1String("error"))
            return false;
        const IqDone done = m_pending.take(stanza.attribute("id"));
        if (!done)
            return false;
        done(type == QLatin1String("result"), stanza);
        return true;
    }
    if (tag == QLatin1String("message")) {
        if (!m_signedIn && m_wanted && m_client->isAuthenticated())
            m_early.append({stanza, QXmppPresence(), Peek()});
        else
            handleMessage(stanza);
        return true;
    }
    if (tag == QLatin1String("presence")) {
        m_peek = Peek();
        m_peek.from = stanza.attribute("from");
        const QDomElement nick = stanza.firstChildElement("nick");
        if (nick.namespaceURI() == QLatin1String(kNickNs))
            m_peek.nick = bounded(nick.text(), kMaxName);
        const QDomElement game = stanza.firstChildElement("game");
        if (!game.isNull() && game.namespaceURI() == QLatin1String(kGameNs)) {
            m_peek.playing = true;
            m_peek.gameTitle = bounded(game.text(), kMaxName);
            m_peek.gameCode = bounded(game.attribute("code"), kMaxName);
            m_peek.gameStatus = bounded(game.attribute("status"), kMaxName);
        }
    }
    return false;
}

namespace {

// Builds an XML text with Qt's writer, so that every value is escaped.
class Xml
{
public:
    Xml() : m_writer(&m_text) {}
    Xml& open(const QString& tag, const QString& ns = QString())
    {
        m_writer.writeStartElement(tag);
        if (!ns.isEmpty())
            m_writer.writeDefaultNamespace(ns);
        return *this;
    }
    Xml& attr(const QString& name, const QString& value)
    {
        m_writer.writeAttribute(name, value);
        return *this;
    }
    Xml& text(const QString& tag, const QString& value)
    {
        m_writer.writeTextElement(tag, value);
        return *this;
    }
    Xml& close()
    {
        m_writer.writeEndElement();
        return *this;
    }
    QString done()
    {
        m_writer.writeEndDocument();
        return m_text;
    }

private:
    QString m_text;
    QXmlStreamWriter m_writer;
};

} // namespace

void XmppSession::requestVCard(const QString& bareJid, std::function<void(bool, QString, QString)> done)
{
    sendIq("get", bareJid, Xml().open("vCard", "vcard-temp").close().done(),
           [done](bool ok, const QDomElement& reply) {
               const QDomElement card = reply.firstChildElement("vCard");
               const QString nick = bounded(card.firstChildElement("NICKNAME").text(), kMaxName);
               const QString photo =
                   bounded(card.firstChildElement("PHOTO").firstChildElement("EXTVAL").text(), kMaxAddress);
               done(ok && !card.isNull(), nick, photo);
           });
}

void XmppSession::storePrivate(const QString& xml, std::function<void(bool)> done)
{
    sendIq("set", QString(), xml, [done](bool ok, const QDomElement&) { done(ok); });
}

void XmppSession::loadPrivate(const QString& tag, const QString& ns, std::function<void(bool, QDomElement)> done)
{
    sendIq("get", QString(), Xml().open("query", "jabber:iq:private").open(tag, ns).close().close().done(),
           [done, tag](bool ok, const QDomElement& reply) {
               done(ok, reply.firstChildElement("query").firstChildElement(tag));
           });
}

// ---- friends ----

FriendInfo XmppSession::friendFromRoster(const QString& bareJid) const
{
    FriendInfo info = m_known.value(bareJid);
    info.id = u8(bareJid);
    const QXmppRosterIq::Item entry = m_roster->getRosterEntry(bareJid);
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

void XmppSession::onRosterReceived()
{
    if (!m_signedIn) {
        m_rosterPending = true;
        return;
    }
    m_rosterPending = false;
    m_known.clear();
    const QStringList jids = m_roster->getRosterBareJids();
    for (const QString& jid : jids) {
        FriendInfo info = friendFromRoster(jid);
        // Presences that came before the roster are kept by QXmpp; start from them.
        info.presence = presenceOf(jid);
        m_known.insert(jid, info);
    }
    fetchFriendCards(jids);
}

void XmppSession::fetchFriendCards(const QStringList& jids)
{
    const auto remaining = std::make_shared<int>(jids.size());
    const int generation = m_generation;
    const auto finish = [this, generation] {
        if (generation != m_generation)
            return;
        FriendMap map;
        for (const FriendInfo& info : m_known)
            map[info.id] = info;
        m_post([map](ClientState& s) {
            s.friends = map;
            if (s.handler)
                s.handler->OnFriendList(map);
        });
    };
    if (jids.isEmpty()) {
        finish();
        return;
    }
    for (const QString& jid : jids) {
        requestVCard(jid, [this, jid, remaining, finish](bool ok, QString nick, QString photo) {
            if (ok && m_known.contains(jid)) {
                m_known[jid].nickName = wide(nick);
                m_known[jid].profileImageUrl = u8(photo);
            }
            if (--*remaining == 0)
                finish();
        });
    }
}

void XmppSession::postFriend(const FriendInfo& info, int wasRelation, bool announce)
{
    m_post([info, wasRelation, announce](ClientState& s) {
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

void XmppSession::onRosterItem(const QString& bareJid, bool removed)
{
    if (!m_signedIn)
        return;
    const bool known = m_known.contains(bareJid);
    const int wasRelation = m_known.value(bareJid).relation;
    if (removed) {
        m_known.remove(bareJid);
        const std::string id = u8(bareJid);
        m_post([id, wasRelation](ClientState& s) {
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
    requestVCard(bareJid, [this, bareJid, wasRelation](bool ok, QString nick, QString photo) {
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

int XmppSession::presenceOf(const QString& bareJid) const
{
    int best = PRESENCE_OFFLINE;
    const auto all = m_roster->getAllPresencesForBareJid(bareJid);
    for (const QXmppPresence& presence : all) {
        const int state = presenceState(presence, false);
        if (state == PRESENCE_ONLINE)
            return state;
        if (state != PRESENCE_OFFLINE)
            best = state;
    }
    return best;
}

void XmppSession::onPresence(const QXmppPresence& presence)
{
    const QString from = presence.from();
    const QString bare = QXmppUtils::jidToBareJid(from);
    if (!m_signedIn && m_wanted && m_client->isAuthenticated()) {
        m_early.append({QDomElement(), presence, m_peek});
        return;
    }
    if (!m_signedIn || bare.isEmpty())
        return;
    if (m_occupants.contains(bare)) {
        handleRoomPresence(presence);
        return;
    }
    switch (presence.type()) {
    case QXmppPresence::Subscribe:
        handleSubscribe(presence);
        return;
    case QXmppPresence::Unsubscribe:
    case QXmppPresence::Unsubscribed: {
        const std::string id = u8(bare);
        m_post([id](ClientState& s) {
            if (s.handler)
                s.handler->OnFriendUnsubscribed(id);
        });
        return;
    }
    case QXmppPresence::Available:
    case QXmppPresence::Unavailable:
        break;
    default:
        return;
    }
    if (bare.compare(m_account.jid, Qt::CaseInsensitive) == 0 || !m_known.contains(bare))
        return;
    const bool playing = m_peek.from == from && m_peek.playing && presence.type() == QXmppPresence::Available;
    FriendInfo& info = m_known[bare];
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
    const FriendInfo copy = info;
    m_post([copy, gameChanged](ClientState& s) {
        s.friends[copy.id] = copy;
        if (!s.handler)
            return;
        s.handler->OnFriendPresence(copy.id, PresenceStateType(copy.presence));
        if (gameChanged)
            s.handler->OnFriendPresenceOfGame(copy.id, copy.gameTitle, copy.gameCode, copy.gameStatus);
    });
}

void XmppSession::handleSubscribe(const QXmppPresence& presence)
{
    const QString bare = QXmppUtils::jidToBareJid(presence.from());
    const QXmppRosterIq::Item entry = m_roster->getRosterEntry(bare);
    const bool weAsked = entry.subscriptionType() == QXmppRosterIq::Item::To
                         || entry.subscriptionType() == QXmppRosterIq::Item::Both
                         || entry.subscriptionStatus() == QLatin1String("subscribe");
    if (weAsked) {
        // The member answers the request the user made: completing it is the user's own choice.
        QXmppPresence subscribed(QXmppPresence::Subscribed);
        subscribed.setTo(bare);
        m_client->sendPacket(subscribed);
        return;
    }
    const std::string id = u8(bare);
    const std::string when = std::to_string(QDateTime::currentSecsSinceEpoch());
    // The name that comes with a request is the requester's card on the server, never the
    // greeting the request carries: that is free text, and could name anyone.
    const int generation = m_generation;
    requestVCard(bare, [this, generation, id, when](bool, QString card, QString) {
        if (generation != m_generation)
            return;
        const std::wstring nick = wide(card);
        m_post([id, nick, when](ClientState& s) {
            if (s.handler)
                s.handler->OnFriendAddRequest(id, nick, when);
        });
    });
}

void XmppSession::changePresence(int presence)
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
    if (!m_signedIn)
        return;
    m_client->setClientPresence(stanza);
    const std::string jid = u8(m_account.jid);
    m_post([jid, presence](ClientState& s) {
        s.login.presence = presence;
        if (s.handler)
            s.handler->OnMyPresence(jid, PresenceStateType(presence));
    });
}

void XmppSession::userInfo(const QString& id)
{
    requestVCard(id, [this, id](bool ok, QString nick, QString photo) {
        const std::string key = u8(id);
        const std::wstring name = wide(nick);
        const std::string url = u8(photo);
        // A failed request (no answer, an error, a dropped connection) says nothing about the
        // card: what is known of the member stays and is what the answer reports.
        if (ok && m_known.contains(id)) {
            m_known[id].nickName = name;
            m_known[id].profileImageUrl = url;
        }
        m_post([key, name, url, ok](ClientState& s) {
            std::wstring shownName = name;
            std::string shownUrl = url;
            const auto it = s.friends.find(key);
            if (it != s.friends.end() && ok) {
                it->second.nickName = name;
                it->second.profileImageUrl = url;
            } else if (it != s.friends.end()) {
                shownName = it->second.nickName;
                shownUrl = it->second.profileImageUrl;
            }
            if (s.handler)
                s.handler->OnUserInfo(key, shownName, shownUrl);
        });
    });
}

void XmppSession::addFriend(const QString& id, const QString& greeting)
{
    const std::string key = u8(id);
    const bool valid = SenderPolicy::isRoomAddress(id) && id.compare(m_account.jid, Qt::CaseInsensitive) != 0;
    bool sent = false;
    if (valid && live()) {
        QXmppPresence request(QXmppPresence::Subscribe);
        request.setTo(id);
        QXmppElement nick = element("nick", kNickNs);
        nick.setValue(bounded(greeting, kMaxName));
        request.setExtensions({nick});
        sent = m_client->sendPacket(request);
    }
    const std::string result = sent ? "0" : (valid ? "503" : "400");
    m_post([sent, key, result](ClientState& s) {
        if (s.handler)
            s.handler->OnFriendAddRequestResult(sent, key, result);
    });
}

void XmppSession::removeFriend(const QString& id)
{
    const std::string key = u8(id);
    sendIq("set", QString(),
           Xml().open("query", "jabber:iq:roster").open("item").attr("jid", id).attr("subscription", "remove").close()
               .close().done(),
           [this, key](bool ok, const QDomElement&) {
               m_post([ok, key](ClientState& s) {
                   if (s.handler)
                       s.handler->OnFirnedDeleteRequestResult(ok, key, ok ? "0" : "500");
               });
           });
}

void XmppSession::respondFriend(bool accepted, const QString& id)
{
    bool sent = false;
    if (live() && SenderPolicy::isRoomAddress(id)) {
        QXmppPresence answer(accepted ? QXmppPresence::Subscribed : QXmppPresence::Unsubscribed);
        answer.setTo(id);
        sent = m_client->sendPacket(answer);
        if (accepted && sent) {
            // Friendship goes both ways: ask back, which the requester's client completes.
            QXmppPresence back(QXmppPresence::Subscribe);
            back.setTo(id);
            m_client->sendPacket(back);
        }
    }
    m_post([sent](ClientState& s) {
        if (s.handler)
            s.handler->OnFriendAddResponse(sent);
    });
}

void XmppSession::updateGroups(const QString& id, const QStringList& groups)
{
    const QXmppRosterIq::Item entry = m_roster->getRosterEntry(id);
    m_roster->addItem(id, entry.name(), QSet<QString>(groups.begin(), groups.end()));
}

// ---- stored lists ----

void XmppSession::getCategories()
{
    const std::string owner = u8(m_account.jid);
    loadPrivate("categories", kCategoriesNs, [this, owner](bool ok, QDomElement stored) {
        FriendGroupInfo info;
        info.id = owner;
        for (QDomElement group = stored.firstChildElement("group"); !group.isNull() && info.groups.size() < kMaxListed;
             group = group.nextSiblingElement("group"))
            info.groups.push_back(wide(bounded(group.text(), kMaxName)));
        m_post([ok, info](ClientState& s) {
            std::list<FriendGroupInfo> list{info};
            if (!ok)
                list.clear();
            if (s.handler)
                s.handler->OnGetFirendCategoryList(ok, list);
        });
    });
}

void XmppSession::setCategories(const std::string& owner, const QStringList& groups)
{
    Xml xml;
    xml.open("query", "jabber:iq:private").open("categories", kCategoriesNs);
    for (const QString& group : groups)
        xml.text("group", group);
    storePrivate(xml.close().close().done(), [this, owner](bool ok) {
        m_post([ok, owner](ClientState& s) {
            if (s.handler)
                s.handler->OnSetFriendCategoryList(ok, owner);
        });
    });
}

void XmppSession::getShortMessages()
{
    loadPrivate("shortmessages", kShortMessagesNs, [this](bool ok, QDomElement stored) {
        ShortMsgInfoList list;
        for (QDomElement item = stored.firstChildElement("message"); !item.isNull() && list.size() < kMaxListed;
             item = item.nextSiblingElement("message"))
            list.push_back({u8(bounded(item.attribute("key"), kMaxName)), u8(bounded(item.text(), kMaxBody))});
        m_post([ok, list](ClientState& s) {
            ShortMsgInfoList copy = list;
            if (s.handler)
                s.handler->OnGetShortMsgList(ok, copy);
        });
    });
}

void XmppSession::setShortMessages(const ShortMsgInfoList& list)
{
    // Each pair is one element with the key as attribute and the phrase as text.
    QString body;
    {
        QXmlStreamWriter writer(&body);
        writer.writeStartElement("query");
        writer.writeDefaultNamespace("jabber:iq:private");
        writer.writeStartElement("shortmessages");
        writer.writeDefaultNamespace(kShortMessagesNs);
        for (const ShortMsgInfo& item : list) {
            writer.writeStartElement("message");
            writer.writeAttribute("key", QString::fromStdString(item.key));
            writer.writeCharacters(QString::fromStdString(item.value));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndElement();
    }
    storePrivate(body, [this](bool ok) {
        m_post([ok](ClientState& s) {
            if (s.handler)
                s.handler->OnSetShortMsgList(ok);
        });
    });
}

// ---- blocking, last activity, search, voice server ----

void XmppSession::block(const QString& id)
{
    // The server hides a blocked member's card from us, so the name shown in the blocked list
    // is read now and kept in the user's private storage beside the list.
    requestVCard(id, [this, id](bool, QString nick, QString photo) {
        // A member without a card keeps the name the friend list knows.
        if (nick.isEmpty())
            nick = QString::fromStdWString(m_known.value(id).nickName);
        if (photo.isEmpty())
            photo = QString::fromStdString(m_known.value(id).profileImageUrl);
        loadPrivate("blocked", kBlockedNs, [this, id, nick, photo](bool, QDomElement stored) {
            QString body;
            QXmlStreamWriter writer(&body);
            writer.writeStartElement("query");
            writer.writeDefaultNamespace("jabber:iq:private");
            writer.writeStartElement("blocked");
            writer.writeDefaultNamespace(kBlockedNs);
            int kept = 0;
            for (QDomElement member = stored.firstChildElement("member"); !member.isNull() && kept < kMaxListed;
                 member = member.nextSiblingElement("member"), ++kept) {
                if (member.attribute("jid") == id)
                    continue;
                writer.writeStartElement("member");
                for (const char* name : {"jid", "nick", "url"})
                    writer.writeAttribute(name, member.attribute(name));
                writer.writeEndElement();
            }
            writer.writeStartElement("member");
            writer.writeAttribute("jid", id);
            writer.writeAttribute("nick", nick);
            writer.writeAttribute("url", photo);
            writer.writeEndElement();
            writer.writeEndElement();
            writer.writeEndElement();
            storePrivate(body, [this, id](bool) { sendBlock(id); });
        });
    });
}

void XmppSession::sendBlock(const QString& id)
{
    const std::string key = u8(id);
    sendIq("set", QString(), Xml().open("block", "urn:xmpp:blocking").open("item").attr("jid", id).close().close().done(),
           [this, key](bool ok, const QDomElement&) {
               if (!ok)
                   return;
               m_post([key](ClientState& s) {
                   if (s.handler)
                       s.handler->OnAddBlockingUser(key);
               });
           });
}

void XmppSession::unblock(const QString& id)
{
    const std::string key = u8(id);
    sendIq("set", QString(),
           Xml().open("unblock", "urn:xmpp:blocking").open("item").attr("jid", id).close().close().done(),
           [this, key](bool ok, const QDomElement&) {
               if (!ok)
                   return;
               m_post([key](ClientState& s) {
                   if (s.handler)
                       s.handler->OnRemoveBlockingUser(key);
               });
           });
}

void XmppSession::unblockAll()
{
    sendIq("set", QString(), Xml().open("unblock", "urn:xmpp:blocking").close().done(),
           [this](bool ok, const QDomElement&) {
               if (!ok)
                   return;
               m_post([](ClientState& s) {
                   if (s.handler)
                       s.handler->OnRemoveAllBlockingUser();
               });
           });
}

void XmppSession::blockList(bool detail)
{
    sendIq("get", QString(), Xml().open("blocklist", "urn:xmpp:blocking").close().done(),
           [this, detail](bool ok, const QDomElement& reply) {
               QStringList jids;
               const QDomElement list = reply.firstChildElement("blocklist");
               for (QDomElement item = list.firstChildElement("item"); ok && !item.isNull() && jids.size() < kMaxListed;
                    item = item.nextSiblingElement("item"))
                   jids.append(item.attribute("jid"));
               jids.sort();
               if (!detail) {
                   std::list<std::string> ids;
                   for (const QString& jid : jids)
                       ids.push_back(u8(jid));
                   m_post([ids](ClientState& s) {
                       if (s.handler)
                           s.handler->OnBlockingUserList(ids);
                   });
                   return;
               }
               loadPrivate("blocked", kBlockedNs, [this, jids](bool, QDomElement stored) {
                   QHash<QString, QPair<QString, QString>> names;
                   for (QDomElement member = stored.firstChildElement("member"); !member.isNull();
                        member = member.nextSiblingElement("member"))
                       names.insert(member.attribute("jid"),
                                    {bounded(member.attribute("nick"), kMaxName), bounded(member.attribute("url"), kMaxAddress)});
                   std::list<BlockingUserInfo> result;
                   for (const QString& jid : jids) {
                       const auto name = names.value(jid);
                       result.push_back({u8(jid.section('@', 0, 0)), u8(jid.section('@', 1)), wide(name.first),
                                         u8(name.second)});
                   }
                   m_post([result](ClientState& s) {
                       std::list<BlockingUserInfo> copy = result;
                       if (s.handler)
                           s.handler->OnBlockingUserListDetail(copy);
                   });
               });
           });
}

void XmppSession::lastActivity(const QString& id)
{
    const std::string key = u8(id);
    sendIq("get", id, Xml().open("query", "jabber:iq:last").close().done(),
           [this, key](bool ok, const QDomElement& reply) {
               bool number = false;
               const long seconds = reply.firstChildElement("query").attribute("seconds").toLong(&number);
               const long value = ok && number && seconds >= 0 ? seconds : -1;
               m_post([key, value](ClientState& s) {
                   const auto it = s.friends.find(key);
                   if (it != s.friends.end())
                       it->second.lastActivity = int(value);
                   long second = value;
                   if (s.handler)
                       s.handler->OnLastActivity(key, second);
               });
           });
}

void XmppSession::search(const std::string& key, const std::string& page, SearchKeyTypes type)
{
    const QString text = QString::fromStdString(key);
    const QString domain = m_account.jid.section('@', 1);
    Xml xml;
    xml.open("query", "jabber:iq:search");
    if (type == SEARCH_KEY_MEMBER_ID)
        xml.text("email", text.contains('@') ? text : text + '@' + domain);
    else
        // The directory reads the e-mail field even when only the nickname is asked for; the key
        // goes into both, and no member has an e-mail address there.
        xml.text("nick", text).text("email", text);
    bool numeric = false;
    const int wanted = std::max(1, QString::fromStdString(page).toInt(&numeric));
    sendIq("set", domain, xml.close().done(), [this, key, page, type, wanted](bool ok, const QDomElement& reply) {
        std::vector<SearchInfoResult> all;
        const QDomElement query = reply.firstChildElement("query");
        for (QDomElement item = query.firstChildElement("item"); ok && !item.isNull() && int(all.size()) < kMaxListed;
             item = item.nextSiblingElement("item"))
            all.push_back({u8(item.attribute("jid")), wide(bounded(item.firstChildElement("nick").text(), kMaxName)), {}});
        std::sort(all.begin(), all.end(), [](const SearchInfoResult& a, const SearchInfoResult& b) { return a.id < b.id; });
        std::list<SearchInfoResult> pageItems;
        for (size_t i = size_t(wanted - 1) * kSearchPageSize; i < all.size() && pageItems.size() < kSearchPageSize; ++i)
            pageItems.push_back(all[i]);
        const QString condition = reply.firstChildElement("error").firstChildElement().tagName();
        const ErrorType error =
            ok ? ERROR_NONE : (condition == QLatin1String("not-acceptable") ? ERROR_INVALID_ARGUMENT : ERROR_SERVER);
        m_post([error, key, type, page, pageItems](ClientState& s) {
            std::list<SearchInfoResult> copy = pageItems;
            if (s.handler)
                s.handler->OnSearchResult(error, key, type, page, copy);
        });
    });
}

void XmppSession::gameFriends(const QString& webBase, long long memberNo, long long gameNo)
{
    if (!m_gameFriends)
        m_gameFriends = new GameFriendRequest(this);
    m_gameFriends->ask(webBase, m_account.token, memberNo, gameNo, [this](bool ok, const GameFriendInfo& info) {
        m_post([ok, info](ClientState& s) {
            GameFriendInfo copy = info;
            if (s.handler)
                s.handler->OnGetGameFriendRecommend(ok, copy);
        });
    });
}

void XmppSession::voiceServer()
{
    sendIq("get", m_account.jid.section('@', 1),
           Xml().open("services", "urn:xmpp:extdisco:2").attr("type", "mumble").close().done(),
           [this](bool ok, const QDomElement& reply) {
               const QDomElement service = reply.firstChildElement("services").firstChildElement("service");
               const std::string host = u8(bounded(service.attribute("host"), kMaxName));
               const std::string port = u8(bounded(service.attribute("port"), 8));
               const bool found = ok && !host.empty() && !port.empty();
               m_post([found, host, port](ClientState& s) {
                   if (s.handler)
                       s.handler->OnGetVoiceServerInfo(found, found ? host : std::string(), found ? port : std::string());
               });
           });
}

// ---- rooms and messages ----

void XmppSession::joinRoom(const QString& room)
{
    if (!live() || !SenderPolicy::isRoomAddress(room))
        return;
    m_occupants.insert(room, {});
    QXmppPresence join(QXmppPresence::Available);
    join.setTo(room + '/' + m_account.jid.section('@', 0, 0));
    QXmppElement x = element("x", kMucNs);
    QXmppElement history = element("history");
    history.setAttribute("maxstanzas", "0");
    x.appendChild(history);
    join.setExtensions({x});
    m_client->sendPacket(join);
}

void XmppSession::leaveRoom(const QString& room)
{
    if (!m_occupants.contains(room))
        return;
    m_occupants.remove(room);
    QXmppPresence leave(QXmppPresence::Unavailable);
    leave.setTo(room + '/' + m_account.jid.section('@', 0, 0));
    m_client->sendPacket(leave);
}

void XmppSession::handleRoomPresence(const QXmppPresence& presence)
{
    const QString room = QXmppUtils::jidToBareJid(presence.from());
    const QString nick = QXmppUtils::jidToResource(presence.from());
    if (nick.isEmpty() || presence.type() == QXmppPresence::Error)
        return;
    const QXmppMucItem item = presence.mucItem();
    const QList<int> codes = presence.mucStatusCodes();
    const QString real = QXmppUtils::jidToBareJid(item.jid());
    const bool self = codes.contains(110);
    const int affiliation = affiliationOf(item.affiliation());
    auto& occupants = m_occupants[room];
    JoinState state = JOIN_STATE_JOINED;
    if (presence.type() == QXmppPresence::Unavailable) {
        state = codes.contains(307) ? JOIN_STATE_KICKED : codes.contains(301) ? JOIN_STATE_BANNED : JOIN_STATE_LEFT;
        occupants.remove(nick);
    } else {
        if (occupants.contains(nick))
            state = JOIN_STATE_CHANGED;
        occupants.insert(nick, real);
    }
    const bool created = self && codes.contains(201);
    if (created) {
        // A new room stays locked until its owner accepts the default configuration.
        sendIq("set", room,
               Xml().open("query", "http://jabber.org/protocol/muc#owner").open("x", "jabber:x:data")
                   .attr("type", "submit").close().close().done(),
               [](bool, const QDomElement&) {});
    }
    const std::string roomId = u8(room);
    const std::string id = u8(real);
    const std::wstring name = wide(nick);
    const bool entered = self && state == JOIN_STATE_JOINED;
    m_post([roomId, id, name, state, affiliation, entered, created](ClientState& s) {
        const int index = s.roomOf(roomId);
        if (index < 0)
            return;
        ChatRoomInfo& info = s.rooms[index];
        if (state == JOIN_STATE_LEFT || state == JOIN_STATE_KICKED || state == JOIN_STATE_BANNED)
            info.occupants.erase(name);
        else
            info.occupants[name] = RoomOccupant{id, name, affiliation};
        if (entered) {
            info.joined = true;
            if (s.chatting)
                created ? s.chatting->OnRoomCreation(index) : s.chatting->OnRoomJoined(index);
        }
        JoinState copy = state;
        if (s.chatting)
            s.chatting->OnUpdateJoinState(index, id, name, copy, RoomAffiliations(affiliation));
    });
}

void XmppSession::sendChat(const QString& to, bool room, const QString& text)
{
    if (!live())
        return;
    QXmppMessage message(QString(), to, text);
    message.setType(room ? QXmppMessage::GroupChat : QXmppMessage::Chat);
    if (!room)
        message.setState(QXmppMessage::Active);
    m_client->sendPacket(message);
}

void XmppSession::sendState(const QString& to, int state)
{
    if (!live() || chatState(state) == QXmppMessage::None)
        return;
    QXmppMessage message(QString(), to);
    message.setType(m_occupants.contains(to) ? QXmppMessage::GroupChat : QXmppMessage::Chat);
    message.setState(chatState(state));
    m_client->sendPacket(message);
}

void XmppSession::invite(const QString& room, const QString& id, const QString& reason)
{
    if (!live())
        return;
    QXmppMessage message(QString(), room);
    message.setType(QXmppMessage::Normal);  // rooms take mediated invitations only as normal messages
    QXmppElement x = element("x", kMucUserNs);
    QXmppElement invitation = element("invite");
    invitation.setAttribute("to", id);
    invitation.appendChild(textElement("reason", reason));
    x.appendChild(invitation);
    message.setExtensions({x});
    m_client->sendPacket(message);
}

void XmppSession::setSubject(const QString& room, const QString& subject)
{
    if (!live())
        return;
    QXmppMessage message(QString(), room);
    message.setType(QXmppMessage::GroupChat);
    message.setSubject(subject);
    m_client->sendPacket(message);
}

void XmppSession::setAffiliation(const QString& room, const QString& realJid, int affiliation)
{
    sendIq("set", room,
           Xml().open("query", "http://jabber.org/protocol/muc#admin").open("item")
               .attr("affiliation", affiliationText(affiliation)).attr("jid", realJid).close().close().done(),
           [](bool, const QDomElement&) {});
}

void XmppSession::sendSys(const QString& to, bool room, const SysPayload& payload)
{
    if (!live())
        return;
    QXmppMessage message(QString(), to);
    message.setType(room ? QXmppMessage::GroupChat : QXmppMessage::Headline);
    message.setExtensions({payload.toElement()});
    m_client->sendPacket(message);
}

void XmppSession::handleMessage(const QDomElement& stanza)
{
    if (!m_signedIn)
        return;
    QXmppMessage message;
    message.parse(stanza);
    if (message.type() == QXmppMessage::Error)
        return;
    // The bound is on bytes: a character count lets three times as much through in Hangul.
    if (message.body().toUtf8().size() > kMaxBody) {
        qWarning("messenger: dropped an oversized message from %s", qPrintable(message.from()));
        return;
    }
    const QString fromBare = QXmppUtils::jidToBareJid(message.from());
    for (QDomElement x = stanza.firstChildElement("x"); !x.isNull(); x = x.nextSiblingElement("x")) {
        const QDomElement invite = x.firstChildElement("invite");
        if (x.namespaceURI() == QLatin1String(kMucUserNs) && !invite.isNull()) {
            handleInvitation(fromBare, invite, x);
            return;
        }
    }
    const QDomElement sys = stanza.firstChildElement("sys");
    if (!sys.isNull()) {
        SysPayload payload;
        QString why;
        if (!SysPayload::parse(sys, &payload, &why)) {
            qWarning("messenger: dropped a payload from %s: %s", qPrintable(message.from()), qPrintable(why));
            return;
        }
        handleSys(message, payload, message.type() == QXmppMessage::GroupChat);
        return;
    }
    if (message.type() == QXmppMessage::GroupChat)
        handleRoomMessage(message, stanza);
    else
        handleChatMessage(message);
}

void XmppSession::handleChatMessage(const QXmppMessage& message)
{
    const QString peer = QXmppUtils::jidToBareJid(message.from());
    if (peer.isEmpty() || peer.compare(m_account.jid, Qt::CaseInsensitive) == 0)
        return;
    std::string id = u8(peer);
    std::wstring body = wide(message.body());
    const int state = chatStateBits(message.state());
    m_post([id = std::move(id), body = std::move(body), state](ClientState& s) {
        if (!s.chatting)
            return;
        int index = s.roomOf(id);
        if (!body.empty()) {
            index = s.openRoom(id, CHAT_SESSION_SINGLE);
            s.chatting->OnReceiveMessage(index, id, body);
        }
        if (state != CHAT_STATE_NONE && index >= 0)
            s.chatting->OnChatState(index, id, ChatStateTypes(state));
    });
}

void XmppSession::handleRoomMessage(const QXmppMessage& message, const QDomElement& stanza)
{
    const QString room = QXmppUtils::jidToBareJid(message.from());
    const QString nick = QXmppUtils::jidToResource(message.from());
    if (!m_occupants.contains(room))
        return;
    const std::string roomId = u8(room);
    if (!stanza.firstChildElement("subject").isNull()) {
        const std::wstring subject = wide(bounded(message.subject(), kMaxName * 4));
        m_post([roomId, subject](ClientState& s) {
            const int index = s.roomOf(roomId);
            if (index < 0)
                return;
            s.rooms[index].subject = subject;
            if (s.chatting)
                s.chatting->OnUpdateSubject(index, subject);
        });
    }
    if (nick.isEmpty() || nick == m_account.jid.section('@', 0, 0) || message.stamp().isValid())
        return;
    std::string id = u8(m_occupants[room].value(nick));
    std::wstring name = wide(nick);
    std::wstring body = wide(message.body());
    const int state = chatStateBits(message.state());
    m_post([roomId, id = std::move(id), name = std::move(name), body = std::move(body), state](ClientState& s) {
        const int index = s.roomOf(roomId);
        if (index < 0 || !s.chatting)
            return;
        if (!body.empty())
            s.chatting->OnReceiveMessage(index, id, name, body);
        if (state != CHAT_STATE_NONE)
            s.chatting->OnChatState(index, id, ChatStateTypes(state));
    });
}

void XmppSession::handleInvitation(const QString& room, const QDomElement& invite, const QDomElement& x)
{
    if (!SenderPolicy::isConferenceRoom(room, m_conferences)) {
        qWarning("messenger: dropped an invitation from %s, not a room of this server", qPrintable(room));
        return;
    }
    const std::string roomId = u8(room);
    const std::string inviter = u8(QXmppUtils::jidToBareJid(invite.attribute("from")));
    const std::string reason = u8(bounded(invite.firstChildElement("reason").text(), kMaxBody));
    const std::string password = u8(bounded(x.firstChildElement("password").text(), kMaxName));
    m_post([roomId, inviter, reason, password](ClientState& s) {
        if (s.chatting)
            s.chatting->OnInvitationFromMultiChat(roomId, inviter, reason, password);
    });
}

namespace {

std::list<std::wstring> wideItems(const QStringList& items)
{
    std::list<std::wstring> list;
    for (const QString& item : items)
        list.push_back(wide(item));
    return list;
}

} // namespace

void XmppSession::handleSys(const QXmppMessage& message, const SysPayload& p, bool inRoom)
{
    if (inRoom)
        handleRoomSys(message, p);
    else
        handleDirectSys(message, p);
}

void XmppSession::dropPayload(const QXmppMessage& message, const SysPayload& p, const char* why)
{
    qWarning("messenger: dropped a %s payload from %s: %s", qPrintable(p.type), qPrintable(message.from()), why);
}

// Payloads in a room: the sender is the occupant the room names.
void XmppSession::handleRoomSys(const QXmppMessage& message, const SysPayload& p)
{
    const QString fromBare = QXmppUtils::jidToBareJid(message.from());
    const QString resource = QXmppUtils::jidToResource(message.from());
    const QString type = p.type;
    const auto drop = [&](const char* why) { dropPayload(message, p, why); };
    if (!m_occupants.contains(fromBare))
        return drop("not in that room");
    if (resource == m_account.jid.section('@', 0, 0))
        return;  // our own, reflected by the room
    const std::string roomId = u8(fromBare);
    const std::string real = u8(m_occupants[fromBare].value(resource));
    const bool bot = SenderPolicy::isRoomBot(message.from(), fromBare, QString::fromStdString(real), m_account.botJid);
    const std::wstring text = wide(p.field("text"));
    const std::string url = u8(bounded(p.field("url"), kMaxAddress));
    const std::list<std::wstring> numbers = wideItems(p.items);
    const auto post = [this, roomId](std::function<void(ChattingCallBackHandler&, int, ClientState&)> call) {
        m_post([roomId, call](ClientState& s) {
            const int index = s.roomOf(roomId);
            if (index >= 0 && s.chatting)
                call(*s.chatting, index, s);
        });
    };
    if (type == "invite") {
        // It becomes a system line: an occupant's free text must never pose as one.
        if (!bot)
            return drop("a notice line from an occupant");
        post([text](ChattingCallBackHandler& c, int i, ClientState&) {
            std::wstring copy = text;
            c.OnSysMsgInviteUser(i, copy);
        });
    } else if (type == "screenshot") {
        const std::vector<std::wstring> urls(numbers.begin(), numbers.end());
        const std::string count = std::to_string(urls.size());
        const std::string time = u8(bounded(p.field("time"), kMaxName));
        post([real, count, time, urls](ChattingCallBackHandler& c, int i, ClientState&) {
            c.OnSysMsgScreenShot(i, real, count, time, urls);
        });
    } else if (type == "voicecancel") {
        const std::string voiceRoom = u8(bounded(p.field("voiceroom"), kMaxName));
        post([voiceRoom, real](ChattingCallBackHandler& c, int i, ClientState&) {
            c.OnSysMsgForvoiceInviteCancel(i, voiceRoom, real);
        });
    } else if (type == "voiceparent") {
        const std::string parent = u8(bounded(p.field("parent"), kMaxName));
        post([parent](ChattingCallBackHandler& c, int i, ClientState&) { c.OnSysMsgForVoiceChangeParent(i, parent); });
    } else if (type == "voiceinfo") {
        const std::string host = u8(bounded(p.field("host"), kMaxName));
        const uint port = p.field("port").toUInt();
        if (port > 65535)
            return drop("bad port");
        post([host, port](ChattingCallBackHandler&, int i, ClientState& s) {
            s.rooms[i].voiceHost = host;
            s.rooms[i].voicePort = static_cast<unsigned short>(port);
        });
    } else if (type.startsWith("bot")) {
        if (!bot)
            return drop("not the room's bot");
        if (type == "bothelp" || type == "bothelpgift" || type == "bothelpcharge" || type == "bothelpdice") {
            post([type, text, url, numbers](ChattingCallBackHandler& c, int i, ClientState&) {
                if (type == "bothelp")
                    c.OnSysMsgBothHelp(i, text, url, numbers);
                else if (type == "bothelpgift")
                    c.OnSysMsgBothHelpGift(i, text, url, numbers);
                else if (type == "bothelpcharge")
                    c.OnSysMsgBothHelpCharge(i, text, url, numbers);
                else
                    c.OnSysMsgBothHelpDice(i, text, url, numbers);
            });
        } else if (type == "botcountdown") {
            const std::string count = u8(bounded(p.field("countdown"), kMaxName));
            post([count](ChattingCallBackHandler& c, int i, ClientState&) { c.OnSysMsgBotCountDown(i, count); });
        } else if (type == "botdicestart") {
            const std::wstring starter = wide(bounded(p.field("starter"), kMaxName));
            const std::string limit = u8(bounded(p.field("limit"), kMaxName));
            post([starter, limit, text](ChattingCallBackHandler& c, int i, ClientState&) {
                c.OnSysMsgBotDiceStart(i, starter, limit, text);
            });
        } else if (type == "botdiceplay") {
            const std::string player = u8(bounded(p.field("player"), kMaxName));
            const std::string sum = u8(bounded(p.field("sum"), kMaxName));
            std::list<std::string> dice;
            for (const QString& item : p.items)
                dice.push_back(u8(bounded(item, kMaxName)));
            post([player, dice, sum](ChattingCallBackHandler& c, int i, ClientState&) {
                c.OnSysMsgBotDicePlay(i, player, dice, sum);
            });
        } else {
            // Each result is "id|nickname|sum".
            std::list<DiceResultElement> results;
            for (const QString& item : p.items) {
                const QStringList parts = item.split('|');
                if (parts.size() != 3)
                    return drop("bad dice result");
                results.push_back({u8(parts[0]), wide(parts[1]), u8(parts[2])});
            }
            post([results, text](ChattingCallBackHandler& c, int i, ClientState&) {
                c.OnSysMsgBotDiceResult(i, results, text);
            });
        }
    } else {
        drop("not a room payload");
    }
}

// Payloads sent to the user: the sender is the member the server authenticated.
void XmppSession::handleDirectSys(const QXmppMessage& message, const SysPayload& p)
{
    const QString fromBare = QXmppUtils::jidToBareJid(message.from());
    const QString type = p.type;
    const auto drop = [&](const char* why) { dropPayload(message, p, why); };
    const bool service = SenderPolicy::isService(fromBare, m_account.jid.section('@', 1), m_account.serviceJid);
    const bool own = SenderPolicy::isOwnAccount(fromBare, m_account.jid);
    const std::string from = u8(fromBare);
    const std::string ownId = u8(m_account.jid);
    if (type == "push" || type == "admin") {
        if (!service)
            return drop("not from the server or its service");
        const QString text = p.field("text");
        if (type == "push") {
            const std::string notice = u8(text);
            m_post([notice](ClientState& s) {
                if (s.chatting)
                    s.chatting->OnSysMsgPushNotice(notice);
            });
        } else {
            const std::wstring body = wide(text);
            m_post([from, body](ClientState& s) {
                if (!s.chatting)
                    return;
                const int index = s.openRoom(from, CHAT_SESSION_SINGLE);
                s.chatting->OnSysMsgAdminMessage(index, body);
            });
        }
    } else if (type == "nickname") {
        // Only a sign that the member's card changed: the name itself is read from the card,
        // never from the payload.
        const int generation = m_generation;
        requestVCard(fromBare, [this, generation, fromBare, from, own](bool ok, QString card, QString) {
            if (!ok || generation != m_generation)
                return;
            const std::wstring nick = wide(card);
            if (m_known.contains(fromBare))
                m_known[fromBare].nickName = nick;
            m_post([from, own, nick](ClientState& s) {
                const auto it = s.friends.find(from);
                if (it != s.friends.end())
                    it->second.nickName = nick;
                if (own)
                    s.login.nickName = nick;
                if (s.chatting)
                    s.chatting->OnSysMsgChangeNickName(from, nick);
            });
        });
    } else if (type == "profileimage") {
        const std::string url = u8(bounded(p.field("url"), kMaxAddress));
        if (m_known.contains(fromBare))
            m_known[fromBare].profileImageUrl = url;
        m_post([from, own, url](ClientState& s) {
            const auto it = s.friends.find(from);
            if (it != s.friends.end())
                it->second.profileImageUrl = url;
            if (own)
                s.login.profileImageUrl = url;
            if (s.chatting)
                s.chatting->OnSysMsgChangeProfileImage(from, url);
        });
    } else if (type == "gamepresence") {
        const QString title = bounded(p.field("title"), kMaxName);
        const QString code = bounded(p.field("code"), kMaxName);
        const QString status = bounded(p.field("status"), kMaxName);
        const std::string id = service || own ? ownId : from;
        if (service || own) {
            m_gameTitle = title;
            m_gameCode = code;
            m_gameStatus = status;
            if (m_presence == PRESENCE_PLAYING)
                changePresence(PRESENCE_PLAYING);
        }
        const std::wstring wideTitle = wide(title);
        const std::string codeText = u8(code);
        const std::string statusText = u8(status);
        m_post([id, wideTitle, codeText, statusText](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgChangeGamePresence(id, wideTitle, codeText, statusText);
        });
    } else if (type == "screenshot") {
        std::vector<std::wstring> urls;
        for (const QString& item : p.items)
            urls.push_back(wide(bounded(item, kMaxAddress)));
        const std::string count = std::to_string(urls.size());
        const std::string time = u8(bounded(p.field("time"), kMaxName));
        m_post([from, count, time, urls](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgScreenShot(s.openRoom(from, CHAT_SESSION_SINGLE), from, count, time, urls);
        });
    } else if (type == "voicecancel") {
        const std::string voiceRoom = u8(bounded(p.field("voiceroom"), kMaxName));
        m_post([from, voiceRoom](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgForvoiceInviteCancel(s.roomOf(from), voiceRoom, from);
        });
    } else if (type == "voiceinvite") {
        const std::string room = u8(bounded(p.field("room"), kMaxName));
        const std::string host = u8(bounded(p.field("host"), kMaxName));
        const std::string port = u8(bounded(p.field("port"), 8));
        const std::string channel = u8(bounded(p.field("channel"), kMaxName));
        const std::wstring text = wide(p.field("text"));
        m_post([room, host, port, channel, text, from](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgForVoiceInvite(s.roomOf(room), room, host, port, channel, text, from);
        });
    } else if (type == "p2p") {
        const QByteArray data = QByteArray::fromBase64(p.field("data").toLatin1());
        if (data.size() > kMaxP2P || from.size() > kMaxP2P || ownId.size() > kMaxP2P)
            return drop("too long");
        const std::string bytes(data.constData(), size_t(data.size()));
        m_post([from, ownId, bytes](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgP2P(from.data(), static_cast<unsigned short>(from.size()), ownId.data(),
                                        static_cast<unsigned short>(ownId.size()), bytes.data(),
                                        static_cast<unsigned short>(bytes.size()));
        });
    } else {
        drop("not a direct payload");
    }
}

} // namespace Messenger
} // namespace HV
