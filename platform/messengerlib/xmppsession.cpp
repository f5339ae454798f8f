#include "xmppsession.h"

#include "streamguard.h"
#include "trustedauthorities.h"
#include "xmppwire.h"

#include <QAbstractEventDispatcher>
#include <QDomDocument>
#include <QSslSocket>
#include <QTimer>
#include <QXmppClient.h>
#include <QXmppClientExtension.h>
#include <QXmppConfiguration.h>
#include <QXmppIq.h>
#include <QXmppPresence.h>
#include <QXmppRosterManager.h>
#include <QXmppUtils.h>
#include <QXmlStreamWriter>

#include <memory>

namespace HV {
namespace Messenger {
namespace {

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
    // QSslSocket writes what it is given on a later turn of the event loop; a burst of sends in
    // one turn still goes out as one write.
    if (const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread()))
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &XmppSession::flush);
}

// One QXmpp client per connection attempt: QXmpp cannot start a new connection while one is
// still being made, and the core asks for new attempts whenever it likes.
void XmppSession::makeClient()
{
    if (m_client) {
        m_tap->detach();
        m_client->disconnect(this);
        m_rosterManager->disconnect(this);
        if (m_client->state() != QXmppClient::DisconnectedState)
            m_client->disconnectFromServer();
        m_client->deleteLater();
    }
    m_socket = nullptr;
    m_client = new QXmppClient(this);
    // The client's logger stays off: it would write the SASL exchange, and with it the token.
    m_client->setLogger(nullptr);
    // In front of QXmpp's parser: a stanza beyond the bounds is dropped unparsed; a broken stream
    // ends the connection, and the caller reconnects as after any loss.
    const StreamGuard* guard = StreamGuard::install(m_client);
    connect(guard, &StreamGuard::signal_breached, this, [this](StanzaBounds::Verdict verdict) {
        m_lostReason = std::string("Connection failed: a stanza was ") + StanzaBounds::describe(verdict);
    });
    m_tap = new StanzaTap(this);
    m_client->insertExtension(0, m_tap);
    m_rosterManager = m_client->findExtension<QXmppRosterManager>();
    connect(m_client, &QXmppClient::connected, this, &XmppSession::onConnected);
    connect(m_client, &QXmppClient::disconnected, this, &XmppSession::onDisconnected);
    connect(m_client, &QXmppClient::error, this, [this](QXmppClient::Error e) { onError(int(e)); });
    connect(m_client, &QXmppClient::presenceReceived, this, &XmppSession::onPresence);
    RosterArea* roster = &m_rosterArea;
    connect(m_rosterManager, &QXmppRosterManager::rosterReceived, this, [roster] { roster->onRosterReceived(); });
    connect(m_rosterManager, &QXmppRosterManager::itemAdded, this,
            [roster](const QString& jid) { roster->onRosterItem(jid, false); });
    connect(m_rosterManager, &QXmppRosterManager::itemChanged, this,
            [roster](const QString& jid) { roster->onRosterItem(jid, false); });
    connect(m_rosterManager, &QXmppRosterManager::itemRemoved, this,
            [roster](const QString& jid) { roster->onRosterItem(jid, true); });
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
    m_rosterArea.reset();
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
    m_roomArea.clear();
    m_iqDeadlines.clear();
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
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState
        && (m_socket->bytesToWrite() > 0 || m_socket->encryptedBytesToWrite() > 0))
        m_socket->flush();
}

void XmppSession::flushIfFull()
{
    if (m_socket && m_socket->bytesToWrite() >= kRecordBytes && m_socket->state() == QAbstractSocket::ConnectedState)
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
    m_cardArea.request(m_account.jid, [this, generation](bool, QString nick, QString photo) {
        if (generation != m_generation || !m_wanted)
            return;
        m_post([nick, photo](ClientState& s) {
            s.login.nickName = Wire::wide(nick);
            s.login.profileImageUrl = Wire::u8(photo);
        });
        finishLogin();
    });
}

void XmppSession::finishLogin()
{
    m_signedIn = true;
    m_presenceArea.signedIn();
    m_post([](ClientState& s) {
        s.login.presence = PRESENCE_ONLINE;
        if (s.handler)
            s.handler->OnConnect();
    });
    m_roomArea.discover();
    m_rosterArea.signedIn();
    const QList<Early> early = std::exchange(m_early, {});
    for (const Early& stanza : early) {
        if (!stanza.message.isNull()) {
            m_chatArea.handleMessage(stanza.message);
        } else {
            m_presenceArea.setPeeked(stanza.peek);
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
        m_lostReason = "Connection failed: " + Wire::u8(m_client->socketErrorString());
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
    m_roomArea.clear();
    ++m_generation;
    m_iqDeadlines.clear();
    const auto pending = std::exchange(m_pending, {});
    for (const IqDone& done : pending)
        done(false, QDomElement());
    m_post([reason](ClientState& s) {
        s.login.presence = PRESENCE_OFFLINE;
        for (auto& [index, room] : s.rooms)
            room.joined = false;
        if (!s.handler)
            return;
        const std::shared_ptr<bool> live = s.live;
        if (!reason.empty())
            s.handler->OnDisconnectResult(reason);
        if (*live)
            s.handler->OnDisconnect();
    });
}

// ---- raw requests ----

void XmppSession::sendIq(const QString& type, const QString& to, const QString& payloadXml, IqDone done)
{
    QXmppElement payload;
    if (payloadXml.isEmpty()) {
        payload = Wire::element("query", "http://jabber.org/protocol/disco#items");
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
    m_iqDeadlines.add(id);
}

void XmppSession::expireIq(const QString& id)
{
    const IqDone done = m_pending.take(id);
    if (done)
        done(false, QDomElement());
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
            m_early.append({stanza, QXmppPresence(), PresenceArea::Peek()});
        else
            m_chatArea.handleMessage(stanza);
        return true;
    }
    if (tag == QLatin1String("presence"))
        m_presenceArea.peek(stanza);
    return false;
}

void XmppSession::onPresence(const QXmppPresence& presence)
{
    if (!m_signedIn && m_wanted && m_client->isAuthenticated()) {
        m_early.append({QDomElement(), presence, m_presenceArea.peeked()});
        return;
    }
    const QString bare = QXmppUtils::jidToBareJid(presence.from());
    if (!m_signedIn || bare.isEmpty())
        return;
    if (m_roomArea.has(bare))
        m_roomArea.handlePresence(presence);
    else
        m_presenceArea.handle(presence);
}

} // namespace Messenger
} // namespace HV
