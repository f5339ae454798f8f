#include "trustedcertificates.h"

#include <QSslCertificate>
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

} // namespace

QSslConfiguration trustedSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QList<QSslCertificate> authorities = configuration.caCertificates();
    for (const QSslCertificate& certificate : extraAuthorities()) {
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
