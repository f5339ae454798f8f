#include "trustedauthorities.h"

#include <QSslConfiguration>
#include <QThreadPool>
#include <QtGlobal>

#include <atomic>

namespace HV {
namespace Messenger {
namespace {

const QList<QSslCertificate>& systemAuthorities()
{
    // Made by the first caller on whichever thread; later callers share the same list.
    static const QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    return authorities;
}

} // namespace

QList<QSslCertificate> trustedAuthorities()
{
    const QString extra = qEnvironmentVariable("HVZU_CA_FILE");
    if (extra.isEmpty())
        return {};
    const QList<QSslCertificate> added = QSslCertificate::fromPath(extra);
    if (added.isEmpty())
        return {};
    return systemAuthorities() + added;
}

void prepareTrustedAuthorities()
{
    static std::atomic<bool> started{false};
    if (qEnvironmentVariable("HVZU_CA_FILE").isEmpty() || started.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] { systemAuthorities(); });
}

} // namespace Messenger
} // namespace HV
