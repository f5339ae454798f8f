#include "messengersettings.h"

#include "platform/os/programpath.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char kFilePassword[] = "$pardowinkelstrubox$";
const char kFileSalt[] = "^brontulax^";
const char kAppKey[] = "b4e0d8a2f6c13e9b7d5f0a1c2e8b6d1f3a9c7e5b0d2f8a6c4e1b3d9f7a5c0e2b";
const char kAppSecret[] =
    "6a0fc4e7b3d9f7a3e0c5d8b1a6f2c9e4b7d0f3a8e5c1d9b6a2f0c8e7b4d3f1a9e6c5d1b8a7f4c3e9b1d5f8a0e2c6d4b7";
const char kServerHost[] = "msg.quarngames.com";
const char kFileHosts[] = "quarngames.com";
const char kWebHome[] = "https://www.quarngames.com/";

} // namespace

QString MessengerSettings::filePath()
{
    const QString fromEnv = qEnvironmentVariable("HVZU_SETTINGS_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // No folder, no file: the built-in values, never a file of the current folder.
    return ProgramPath::folder().isEmpty() ? QString() : ProgramPath::folder() + QStringLiteral("hvzu_settings.ini");
}

QString MessengerSettings::value(const QString& key, const QString& fallback)
{
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return fallback;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant found = settings.value(QStringLiteral("messenger/") + key, fallback);
    // The INI reader turns a value with commas into a list.
    return found.type() == QVariant::StringList ? found.toStringList().join(QLatin1Char(',')) : found.toString();
}

QByteArray MessengerSettings::filePassword() { return value("filePassword", kFilePassword).toUtf8(); }
QByteArray MessengerSettings::fileSalt() { return value("fileSalt", kFileSalt).toUtf8(); }
QByteArray MessengerSettings::appKey() { return value("appKey", kAppKey).toUtf8(); }
QByteArray MessengerSettings::appSecret() { return value("appSecret", kAppSecret).toUtf8(); }
QString MessengerSettings::serverHost() { return value("serverHost", kServerHost); }

QString MessengerSettings::webHome() { return value("webHome", kWebHome); }

QStringList MessengerSettings::fileHosts()
{
    return value("fileHosts", kFileHosts).split(QLatin1Char(','), Qt::SkipEmptyParts);
}
