#include "installedgames.h"

#include "platform/os/cregistry.h"
#include "gamemanifest.h"
#include "installpathrules.h"

#include "client/core/startupvalues.h"

#include <QFileInfo>

QString InstalledGames::registryKey(const QString& gameCode)
{
    if (!InstallPathRules::isSafeSegment(gameCode))
        return QString();
    return QStringLiteral("%1\\Apps\\%2").arg(registryRoot, gameCode);
}

HvType_Game::GameInstallInfo InstalledGames::sync(const QString& gameCode)
{
    HvType_Game::GameInstallInfo info;
    const QString key = registryKey(gameCode);
    CRegistry registry;
    if (key.isEmpty() || !registry.openKey(HKEY_CURRENT_USER, key))
        return info;

    quint32 installed = 0;
    if (!registry.queryDwordValue(QStringLiteral("Installed"), installed)) {
        registry.closeKey();
        return info;
    }
    info.installed = installed != 0;

    QString path;
    if (!registry.queryStringValue(QStringLiteral("gamePath"), path)) {
        registry.closeKey();
        return info;
    }
    info.gamePath = path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    const QString manifest = GameManifest::path(gameCode);
    if (QFileInfo::exists(manifest)) {
        const auto gameInfo = GameManifest::readGameInfo(manifest);
        info.version = gameInfo ? gameInfo->value(QStringLiteral("version")).toString() : QString();
    } else {
        QString version;
        if (!registry.queryStringValue(QStringLiteral("Version"), version)) {
            registry.closeKey();
            return info;
        }
        GameManifest::GameInfo fresh;
        fresh.gameNo = gameCode;
        fresh.version = version;
        fresh.existExceptFile = QStringLiteral("0");
        fresh.lastCheckVersion = version;
        GameManifest::writeGameInfo(manifest, GameManifest::manifestObject(fresh));
        info.version = version;
    }

    QString execName;
    if (registry.queryStringValue(QStringLiteral("execName"), execName))
        info.execName = execName;
    registry.closeKey();
    return info;
}

QString InstalledGames::gamePath(const QString& gameCode)
{
    const QString key = registryKey(gameCode);
    CRegistry registry;
    if (key.isEmpty() || !registry.openKey(HKEY_CURRENT_USER, key))
        return QString();
    QString path;
    const bool found = registry.queryStringValue(QStringLiteral("GamePath"), path);
    registry.closeKey();
    return found ? path.replace(QLatin1Char('\\'), QLatin1Char('/')) : QString();
}
