#include "trustedauthorities.h"

#include <QSslConfiguration>
#include <QtGlobal>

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

} // namespace Messenger
} // namespace HV
