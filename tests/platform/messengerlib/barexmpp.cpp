#include "barexmpp.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <QXmppConfiguration.h>

namespace quarn::test {

BareXmpp::BareXmpp() : m_client(std::make_unique<QXmppClient>()) {}

BareXmpp::~BareXmpp()
{
    m_client->disconnectFromServer();
}

bool BareXmpp::connect(const std::string& host, unsigned short port, const std::string& jid,
                       const std::string& token, const QString& resource)
{
    QXmppConfiguration config;
    config.setHost(QString::fromStdString(host));
    config.setPort(port);
    config.setJid(QString::fromStdString(jid));
    config.setPassword(QString::fromStdString(token));
    config.setResource(resource);
    config.setStreamSecurityMode(QXmppConfiguration::TLSRequired);
    config.setAutoReconnectionEnabled(false);
    config.setCaCertificates(QSslCertificate::fromPath(qEnvironmentVariable("HVZU_CA_FILE")));
    QSignalSpy connected(m_client.get(), &QXmppClient::connected);
    bool failed = false;
    const auto watch = QObject::connect(m_client.get(), &QXmppClient::error, [&failed] { failed = true; });
    m_client->connectToServer(config);
    for (int i = 0; i < 100 && connected.isEmpty() && !failed; ++i)
        connected.wait(100);
    QObject::disconnect(watch);
    if (connected.isEmpty() || !m_client->isAuthenticated()) {
        m_error = !failed ? "no connection" : "error " + QString::number(int(m_client->xmppStreamError()));
        return false;
    }
    return true;
}

} // namespace quarn::test
