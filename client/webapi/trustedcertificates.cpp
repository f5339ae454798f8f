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

// Puts the file's authorities into the process default beside the system's. The deprecated
// call is the one way that keeps OpenSSL's lookup of the system's authorities by hash as a
// handshake needs them: any list set on a configuration replaces that lookup, so the system's
// few hundred would have to be parsed (a fifth of a second) and listed instead.
void addExtraAuthoritiesToDefault()
{
    const QList<QSslCertificate> known = QSslConfiguration::defaultConfiguration().caCertificates();
    QList<QSslCertificate> missing;
    for (const QSslCertificate& certificate : extraAuthorities()) {
        if (!known.contains(certificate) && !missing.contains(certificate))
            missing.append(certificate);
    }
    if (missing.isEmpty())
        return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QSslSocket::addDefaultCaCertificates(missing);
#pragma GCC diagnostic pop
}

} // namespace

QSslConfiguration trustedSslConfiguration()
{
    addExtraAuthoritiesToDefault();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

void installTrustedCertificates()
{
    QSslConfiguration::setDefaultConfiguration(trustedSslConfiguration());
}
