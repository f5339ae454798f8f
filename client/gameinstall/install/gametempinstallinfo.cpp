#include "gametempinstallinfo.h"

#include "platform/os/cregistry.h"
#include "execcommandline.h"
#include "gamemanifest.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "installedgames.h"

#include "client/records/gamedata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const QStringList& snapshotKeys()
{
    static const QStringList keys{QStringLiteral("existexceptfile"), QStringLiteral("lastcheckversion"),
                                  QStringLiteral("version"), QStringLiteral("gamepath"), QStringLiteral("execname")};
    return keys;
}

bool writeRegistryRecord(const QString& gameCode, const GameManifest::GameInfo& info)
{
    const QString key = InstalledGames::registryKey(gameCode);
    CRegistry registry;
    if (key.isEmpty() || !registry.createKey(HKEY_CURRENT_USER, key))
        return false;
    bool ok = registry.setValue(QStringLiteral("ExecName"), info.execName);
    ok = registry.setValue(QStringLiteral("GamePath"), info.gamePath) && ok;
    ok = registry.setDwordValue(L"Installed", 1) && ok;
    ok = registry.setValue(QStringLiteral("Version"), info.version) && ok;
    registry.closeKey();
    return ok;
}

} // namespace

// The snapshot folder is made by the first snapshot written, not by asking for a path.
GameTempInstallInfo::GameTempInstallInfo()
    : m_folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
{
}

GameTempInstallInfo::~GameTempInstallInfo() = default;

QString GameTempInstallInfo::getTempManifestPath(const QString& gameCode) const
{
    return GameManifest::tempPath(m_folder, gameCode);
}

bool GameTempInstallInfo::saveInstallInfo(const QString& gameCode) const
{
    if (m_folder.isEmpty())
        return false;
    const QString key = InstalledGames::registryKey(gameCode);
    CRegistry registry;
    if (key.isEmpty() || !registry.openKey(HKEY_CURRENT_USER, key))
        return false;
    GameManifest::GameInfo info;
    info.gameNo = gameCode;
    const bool haveRecord = registry.queryStringValue(QStringLiteral("GamePath"), info.gamePath)
                            && registry.queryStringValue(QStringLiteral("ExecName"), info.execName);
    registry.closeKey();
    if (!haveRecord)
        return false;

    const QString manifest = GameManifest::path(gameCode);
    if (!QFileInfo::exists(manifest))
        return false;
    const QJsonObject gameInfo = GameManifest::readGameInfo(manifest).value_or(QJsonObject());
    info.existExceptFile = gameInfo.value(QStringLiteral("existexceptfile")).toString();
    info.lastCheckVersion = gameInfo.value(QStringLiteral("lastcheckversion")).toString();
    info.version = gameInfo.value(QStringLiteral("version")).toString();
    return GameManifest::writeGameInfo(getTempManifestPath(gameCode), GameManifest::snapshotObject(info));
}

bool GameTempInstallInfo::loadInstallInfo(const QString& gameCode) const
{
    const QString snapshot = getTempManifestPath(gameCode);
    if (m_folder.isEmpty() || snapshot.isEmpty() || !QFileInfo::exists(snapshot))
        return false;
    const auto read = GameManifest::readGameInfo(snapshot);
    const QJsonObject gameInfo = read.value_or(QJsonObject());
    if (!gameInfo.isEmpty()) {
        for (const QString& key : snapshotKeys()) {
            if (!gameInfo.contains(key))
                return false;
        }
    }

    GameManifest::GameInfo info;
    info.gameNo = gameCode;
    info.existExceptFile = gameInfo.value(QStringLiteral("existexceptfile")).toString();
    info.lastCheckVersion = gameInfo.value(QStringLiteral("lastcheckversion")).toString();
    info.version = gameInfo.value(QStringLiteral("version")).toString();
    info.gamePath = gameInfo.value(QStringLiteral("gamepath")).toString();
    info.execName = gameInfo.value(QStringLiteral("execname")).toString();

    QString executable;
    QString arguments;
    if (!gameInfo.isEmpty())
        splitExecCommandLine(info.gamePath + QLatin1Char('\\') + info.execName, executable, arguments);
    if (executable.isEmpty() || !QFileInfo(executable).isFile()) {
        QFile::remove(snapshot);
        return false;
    }

    writeRegistryRecord(gameCode, info);
    GameManifest::writeGameInfo(GameManifest::path(gameCode), GameManifest::manifestObject(info));

    if (HvType_Game::GameData* game = GameRecordSource::find(gameCode)) {
        HvType_Game::GameInstallInfo& state = game->installInfo();
        state.installed = true;
        state.patching = false;
        state.state = 0;
        state.gamePath = info.gamePath;
        state.version = info.version;
        state.execName = info.execName;
    }
    return true;
}
