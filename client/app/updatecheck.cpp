#include "updatecheck.h"

#include "client/core/startupvalues.h"
#include "client/webapi/webapigame.h"
#include "platform/os/cregistry.h"
#include "platform/os/jsontext.h"
#include "platform/os/windowsname.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace {

const QString kClientServiceCode = QStringLiteral("10008");
const QString kUpdaterProgram = QStringLiteral("hvzu_auto.exe");

} // namespace

UpdateCheck::UpdateCheck(const StartupValues& startup)
    : m_startup(startup)
{
}

bool UpdateCheck::isUpdateNeeded() const
{
    CRegistry key;
    QString installedText;
    if (!key.openKey(HKEY_CURRENT_USER, registryRoot) || !key.queryStringValue(QStringLiteral("main_version"), installedText))
        return false;
    bool number = false;
    int installed = installedText.toInt(&number, 10);
    if (!number)
        installed = 0;
    if (m_startup.forceTargetVersion >= 1)
        return !(installed > 0 && installed >= m_startup.forceTargetVersion);
    return !liveVersionAtLeast(installed, installedText);
}

bool UpdateCheck::liveVersionAtLeast(int installed, const QString& installedText) const
{
    std::string reply;
    const int code = CSingleton<WebapiGame>::Instance().getLiveVersion(kClientServiceCode.toStdString(),
                                                                       installedText.toStdString(), reply);
    QJsonParseError error;
    const QJsonDocument document = JsonText::read(QByteArray::fromStdString(reply), &error);
    const QJsonObject value = document.object().value(QLatin1String("value")).toObject();
    const bool known = code == 0 && error.error == QJsonParseError::NoError && value.contains(QLatin1String("live_version"));
    if (!known) {
        // Without the updater a 1722 would only end this run, and the next start the same way.
        return !QFileInfo::exists(m_startup.appDir + localProgramName(kUpdaterProgram));
    }
    const int live = value.value(QLatin1String("live_version")).toVariant().toInt();
    return live > 0 && installed > 0 && installed >= live;
}
