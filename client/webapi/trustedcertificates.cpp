#include "trustedcertificates.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtGlobal>

namespace {

QList<QSslCertificate> extraAuthorities()
{
    const QString path = qEnvironmentVariable("HVZU_CA_FILE");
    if (path.isEmpty())
        return {};
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty())
        qWarning("trustedSslConfiguration   HVZU_CA_FILE holds no certificate");
    return certificates;
}

// Parsed once: a few hundred certificates take a fifth of a second.
const QList<QSslCertificate>& systemAuthorities()
{
    static const QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    return authorities;
}

} // namespace

QSslConfiguration trustedSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QList<QSslCertificate> extra = extraAuthorities();
    // Without extra authorities the default configuration stays as it is: its list is empty
    // and OpenSSL looks the system's authorities up as a handshake needs them. Setting any
    // list, even that empty one, turns the lookup off and trusts nobody.
    if (extra.isEmpty())
        return configuration;
    QList<QSslCertificate> authorities = configuration.caCertificates();
    if (authorities.isEmpty())
        authorities = systemAuthorities();
    for (const QSslCertificate& certificate : extra) {
        if (!authorities.contains(certificate))
            authorities.append(certificate);
    }
    configuration.setCaCertificates(authorities);
    return configuration;
}

void installTrustedCertificates()
{
    QSslConfiguration::setDefaultConfiguration(trustedSslConfiguration());
}
