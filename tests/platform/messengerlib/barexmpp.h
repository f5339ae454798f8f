#pragma once

#include <QXmppClient.h>

#include <QString>

#include <memory>
#include <string>

namespace quarn::test {

// A plain QXmpp client for the other side of a conversation: it signs in like any XMPP client
// would, so the tests see what our client sends on the wire and can send what ours never would
// (forged payloads).
class BareXmpp
{
public:
    BareXmpp();
    ~BareXmpp();

    // STARTTLS with the platform's CA, the token as password; true once authenticated.
    bool connect(const std::string& host, unsigned short port, const std::string& jid, const std::string& token,
                 const QString& resource = QStringLiteral("bare"));
    QXmppClient& client() { return *m_client; }
    QString error() const { return m_error; }

private:
    std::unique_ptr<QXmppClient> m_client;
    QString m_error;
};

} // namespace quarn::test
