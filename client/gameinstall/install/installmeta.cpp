#include "installmeta.h"

#include "client/core/hvtypejson.h"
#include "client/gameinstall/session/gamerecordsource.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/webapi/qrestmgr.h"
#include "platform/os/registry.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

namespace {

qint64 sizeOf(const QJsonValue& value)
{
    return value.isString() ? HvType::wholeInt64(value.toString().toDouble()) : 0;
}

bool isFolder(const QString& text)
{
    if (text.isEmpty())
        return false;
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).isDir();
}

QString registryCandidate(const QString& entry)
{
    const QStringList parts = entry.split(QLatin1Char('\\'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return QString();
    QString hiveName = parts.first();
    if (hiveName == QLatin1String("HKCU"))
        hiveName = QStringLiteral("HKEY_CURRENT_USER");
    else if (hiveName == QLatin1String("HKLM"))
        hiveName = QStringLiteral("HKEY_LOCAL_MACHINE");
    HKEY hive;
    if (hiveName == QLatin1String("HKEY_CURRENT_USER"))
        hive = HKEY_CURRENT_USER;
    else if (hiveName == QLatin1String("HKEY_LOCAL_MACHINE"))
        hive = HKEY_LOCAL_MACHINE;
    else
        return QString(); // no such root: nothing can be read there
    QString key;
    for (int i = 1; i < parts.size() - 1; ++i)
        key += parts.at(i) + QLatin1Char('\\');
    return quarn::os::Registry::string(hive, key, parts.last()).value_or(QString());
}

} // namespace

InstallMeta InstallMeta::fromDocument(const QJsonObject& document)
{
    InstallMeta meta;
    meta.directX = document.value(QStringLiteral("directx")).toString();
    meta.vcRedist = document.value(QStringLiteral("vcredist")).toString();
    meta.dotNet = document.value(QStringLiteral("dotnet")).toString();
    meta.packedSize = sizeOf(document.value(QStringLiteral("packed_size")));
    meta.extractSize = sizeOf(document.value(QStringLiteral("extract_size")));
    meta.migrationReg = document.value(QStringLiteral("migration_reg")).toArray();
    meta.migrationPath = document.value(QStringLiteral("migration_path")).toArray();
    return meta;
}

void InstallMeta::findExistingInstallation()
{
    for (const QJsonValue& entry : qAsConst(migrationReg)) {
        existingFolder = registryCandidate(entry.toString());
        if (isFolder(existingFolder)) {
            existingFound = true;
            return;
        }
    }
    for (const QJsonValue& entry : qAsConst(migrationPath)) {
        existingFolder = entry.toString();
        if (isFolder(existingFolder)) {
            existingFound = true;
            return;
        }
    }
}

InstallMeta InstallMeta::load(const QString& gameCode)
{
    HvType_Game::GameData* game = GameRecordSource::find(gameCode);
    if (!game)
        return InstallMeta();
    QString projectUrl;
    QString liveVersion;
    GameMap::getLiveVersion(gameCode, game, &projectUrl, &liveVersion);
    if (projectUrl.isEmpty())
        return InstallMeta();
    const QUrl address(projectUrl);
    const bool https = address.scheme() == QLatin1String("https");
    QRestMgr rest;
    const QString reply = rest.httpRequest(projectUrl, {}, QRestMgr::Form, true, address.port(https ? 443 : 80),
                                           https, 5000);
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
    if (reply.isEmpty() || !document.isObject())
        return InstallMeta();
    InstallMeta meta = fromDocument(document.object());
    meta.findExistingInstallation();
    return meta;
}
