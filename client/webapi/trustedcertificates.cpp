#include "trustedcertificates.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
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

void addMissingAuthorities()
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

// Held while the process default is read and changed: a user that comes while the start's own
// thread is still loading OpenSSL or reading the file waits here for it, and two users never
// both find an authority missing and add it twice.
QMutex& defaultsLock()
{
    static QMutex lock;
    return lock;
}

// Puts the file's authorities into the process default beside the system's, and makes the
// default verify its peers. The deprecated call is the one way that keeps OpenSSL's lookup of
// the system's authorities by hash as a handshake needs them: any list set on a configuration
// replaces that lookup, so the system's few hundred would have to be parsed (a fifth of a
// second) and listed instead.
QSslConfiguration installDefaults()
{
    const QMutexLocker lock(&defaultsLock());
    // Every request asks; the file is read again only when the variable names another one.
    static QString installedFrom;
    static bool installed = false;
    const QString path = qEnvironmentVariable("HVZU_CA_FILE");
    if (!installed || path != installedFrom) {
        addMissingAuthorities();
        installedFrom = path;
        installed = true;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (configuration.peerVerifyMode() != QSslSocket::VerifyPeer) {
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    return configuration;
}

} // namespace

QSslConfiguration trustedSslConfiguration()
{
    return installDefaults();
}

void installTrustedCertificates()
{
    installDefaults();
}

void startInstallingTrustedCertificates()
{
    // Nobody joins the thread: it ends by itself, and every TLS user waits for its work in
    // installDefaults(), not for the thread.
    QThread* const thread = QThread::create([] { installDefaults(); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
