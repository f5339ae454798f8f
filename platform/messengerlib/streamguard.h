#pragma once

#include "stanzabounds.h"

#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QSslSocket>

class QXmppClient;

namespace HV {
namespace Messenger {

// Stands between a QXmpp client's socket and its stream parser. QXmpp reads whatever arrives and
// hands the whole pending buffer to Qt's recursive DOM parser on every read, so a single deep or
// huge stanza from any peer can stall the thread or overflow its stack. The guard takes the
// socket's read notifications itself, checks the new bytes against StanzaBounds, and only then
// lets QXmpp read them, once a stanza is complete. A stanza beyond a bound is taken out of the
// socket's buffer before the parser sees a byte of it, and what came before and after it is
// read as if it had not been there; only a broken stream (a bound passed outside any stanza)
// drops the connection.
class StreamGuard : public QObject
{
    Q_OBJECT

public:
    // Installs itself on the client's socket (as the client's child); false when QXmpp's
    // socket or stream reader could not be found, in which case nothing was changed.
    static StreamGuard* install(QXmppClient* client, const StanzaBounds::Limits& limits = {});

    bool active() const { return m_socket != nullptr; }

signals:
    // Emitted once per connection, just before the guard closes a broken stream.
    void signal_breached(HV::Messenger::StanzaBounds::Verdict verdict);

private:
    StreamGuard(QXmppClient* client, const StanzaBounds::Limits& limits);
    bool attach(QObject* stream, QSslSocket* socket);
    void onReadyRead();
    void onConnected();
    // Takes the offending stanzas out of the socket's buffer; false when there were none.
    bool dropOffending();

    StanzaBounds::Limits m_limits;
    StanzaBounds m_bounds;
    QPointer<QObject> m_stream;
    QMetaMethod m_reader;  // found once: a look-up by name at every read costs more than the call
    QPointer<QSslSocket> m_socket;
    qint64 m_fed = 0;  // bytes in the socket's buffer already counted, not yet read by QXmpp
    // The stream position from which the socket's buffer holds the stream as it came: before it
    // QXmpp read everything, or an offending stanza was taken out.
    qint64 m_tailFrom = 0;
};

} // namespace Messenger
} // namespace HV
