#include "trustedtls.h"

#include <QSslCertificate>
#include <QSslSocket>

QSslConfiguration messengerTlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = qEnvironmentVariable("HVZU_CA_FILE");
    if (!caFile.isEmpty()) {
        QList<QSslCertificate> trusted = tls.caCertificates();
        trusted += QSslCertificate::fromPath(caFile, QSsl::Pem);
        tls.setCaCertificates(trusted);
    }
    return tls;
}
