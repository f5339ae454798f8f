#include "streamguard.h"

#include <QDebug>
#include <QMetaMethod>
#include <QSslSocket>
#include <QXmppClient.h>
#include <QXmppOutgoingClient.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace HV {
namespace Messenger {

namespace {

// QXmpp's own slot that reads the socket; the guard calls it once the bytes have passed.
constexpr const char* kReader = "_q_socketReadyRead()";

// A flood of hostile stanzas must not become a flood of log lines: one line a second at most,
// with the count of those not written.
void logBreach(const char* what, StanzaBounds::Verdict verdict)
{
    static std::atomic<long long> lastLogged{0};
    static std::atomic<int> unlogged{0};
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    long long last = lastLogged.load();
    if (now - last < 1000 || !lastLogged.compare_exchange_strong(last, now)) {
        ++unlogged;
        return;
    }
    qWarning("messenger: %s, it was %s (%d more since the last report)", what, StanzaBounds::describe(verdict),
             unlogged.exchange(0));
}

} // namespace

StreamGuard::StreamGuard(QXmppClient* client, const StanzaBounds::Limits& limits)
    : QObject(client), m_limits(limits), m_bounds(limits)
{
}

StreamGuard* StreamGuard::install(QXmppClient* client, const StanzaBounds::Limits& limits)
{
    auto* guard = new StreamGuard(client, limits);
    auto* stream = client->findChild<QXmppOutgoingClient*>();
    auto* socket = stream ? stream->findChild<QSslSocket*>() : nullptr;
    if (!guard->attach(stream, socket))
        qWarning("messenger: the stream guard found no socket to watch");
    return guard;
}

bool StreamGuard::attach(QObject* stream, QSslSocket* socket)
{
    const int reader = stream ? stream->metaObject()->indexOfMethod(kReader) : -1;
    if (!socket || reader < 0)
        return false;
    // Take QXmpp's read notification away from it: from now on it reads only when we say.
    if (!QObject::disconnect(socket, &QIODevice::readyRead, stream, nullptr))
        return false;
    m_stream = stream;
    m_reader = stream->metaObject()->method(reader);
    m_socket = socket;
    connect(socket, &QIODevice::readyRead, this, &StreamGuard::onReadyRead);
    connect(socket, &QAbstractSocket::connected, this, &StreamGuard::onConnected);
    return true;
}

void StreamGuard::onConnected()
{
    m_bounds = StanzaBounds(m_limits);
    m_fed = 0;
    m_tailFrom = 0;
}

bool StreamGuard::dropOffending()
{
    std::vector<StanzaBounds::Cut> cuts = m_bounds.takeCuts();
    if (m_bounds.cutting())
        cuts.push_back({m_bounds.cutFrom(), m_bounds.position(), m_bounds.cutWhy()});
    if (cuts.empty())
        return false;
    for (const StanzaBounds::Cut& cut : cuts)
        logBreach("dropped an incoming stanza", cut.why);
    // The socket's buffer is taken whole and what is kept goes back in front of anything that
    // arrives later, where QXmpp reads it.
    const QByteArray held = m_socket->read(m_socket->bytesAvailable());
    const QByteArray kept = StanzaBounds::withoutCuts(held, m_bounds.position(), m_tailFrom, cuts);
    for (int i = kept.size(); i-- > 0;)
        m_socket->ungetChar(kept.at(i));
    m_fed = kept.size();
    m_tailFrom = cuts.back().to;
    return true;
}

void StreamGuard::onReadyRead()
{
    if (!m_socket || !m_stream)
        return;
    if (m_bounds.verdict() == StanzaBounds::Verdict::Fine) {
        // Bytes left for QXmpp stay in the socket's buffer; only those not yet counted are new.
        const qint64 buffered = m_socket->bytesAvailable();
        if (buffered > m_fed) {
            const QByteArray pending = m_socket->peek(buffered);
            m_bounds.feed(pending.constData() + m_fed, pending.size() - m_fed);
            m_fed = pending.size();
        }
        if (m_bounds.verdict() == StanzaBounds::Verdict::Fine) {
            dropOffending();
            // In the middle of a stanza QXmpp's parse of its whole buffer cannot succeed; a large
            // stanza (a roster) coming in many reads is parsed once, when it is complete,
            // instead of again at every read. In an offending one, what is kept ends before it.
            if (!m_bounds.betweenStanzas() && !m_bounds.cutting())
                return;
            // QXmpp reads all that is buffered now: nothing new arrives before control returns
            // to the event loop.
            m_fed = 0;
            m_tailFrom = std::max(m_tailFrom, m_bounds.position());
            if (m_socket->bytesAvailable() > 0)
                m_reader.invoke(m_stream, Qt::DirectConnection);
            return;
        }
        logBreach("dropped the connection", m_bounds.verdict());
        emit signal_breached(m_bounds.verdict());
    }
    // What is beyond a bound outside any stanza cannot be cut out: the stream is broken.
    if (m_socket)
        m_socket->abort();
}

} // namespace Messenger
} // namespace HV
