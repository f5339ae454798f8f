#include "updateendpoints.h"

#include "client/webapi/environment.h"

#include <QFile>

namespace {

// The table's plain addresses become https before the overrides run, so that an override
// origin of the test platform or a deployment puts its https origin in their place.
QString overHttps(const QString& address)
{
    static const QString plain = QStringLiteral("http://");
    if (address.startsWith(plain, Qt::CaseInsensitive))
        return QStringLiteral("https://") + address.mid(plain.size());
    return address;
}

} // namespace

UpdateEndpoints UpdateEndpoints::fromTable(const QByteArray& overrides)
{
    ServiceEnvironment table = buildEnvironment(QStringLiteral("env_live"));
    table.patchApiBaseUrl = overHttps(table.patchApiBaseUrl);
    table.downloadBaseUrl = overHttps(table.downloadBaseUrl);
    if (!overrides.isEmpty() && !applyEnvironmentOverrides(table, overrides))
        qWarning("hvzu_auto   HVZU_ENV_FILE is unreadable, built-in addresses stay");
    return UpdateEndpoints{table.patchApiBaseUrl, table.downloadBaseUrl};
}

bool UpdateEndpoints::releaseBuild()
{
#ifdef HVZU_RELEASE_BUILD
    return true;
#else
    return false;
#endif
}

UpdateEndpoints UpdateEndpoints::fromEnvironment(bool release)
{
    const QString path = release ? QString() : qEnvironmentVariable("HVZU_ENV_FILE");
    QByteArray overrides;
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            overrides = file.readAll();
        if (overrides.isEmpty())
            qWarning("hvzu_auto   HVZU_ENV_FILE is unreadable, built-in addresses stay");
    }
    return fromTable(overrides);
}
