#include "gamemanifest.h"

#include "installpathrules.h"
#include "jsondocumentfile.h"

#include "client/webapi/remotelog.h"

#include <QDir>
#include <QJsonDocument>

namespace {

// The client's data folder, which start-up makes the current folder (openTextLog).
QString dataFolder()
{
    return QDir::currentPath();
}

} // namespace

QString GameManifest::environmentName() { return getEnvironmentName(); }

QString GameManifest::tempEnvironmentName()
{
    const QString name = environmentName();
    return name == QLatin1String("mirt") ? QStringLiteral("tirn7") : name;
}

QString GameManifest::path(const QString& gameCode)
{
    if (!InstallPathRules::isSafeSegment(gameCode))
        return QString();
    return QStringLiteral("%1/gamemanifest/gamemanifest_%2_%3.zuf").arg(dataFolder(), gameCode, environmentName());
}

QString GameManifest::tempPath(const QString& folder, const QString& gameCode)
{
    if (!InstallPathRules::isSafeSegment(gameCode) || folder.isEmpty())
        return QString();
    return QStringLiteral("%1/tmpgamemanifest/tmpgamemanifest_%2_%3.zuf").arg(folder, gameCode, tempEnvironmentName());
}

std::optional<QJsonObject> GameManifest::readGameInfo(const QString& file)
{
    QJsonDocument document;
    if (file.isEmpty() || !loadJsonDocument(&document, file))
        return std::nullopt;
    return document.object().value(QStringLiteral("gameinfo")).toObject();
}

bool GameManifest::writeGameInfo(const QString& file, const QJsonObject& info)
{
    if (file.isEmpty())
        return false;
    QJsonObject root;
    root.insert(QStringLiteral("gameinfo"), info);
    return JsonDocumentFile::saveAtomically(QJsonDocument(root), file);
}

QJsonObject GameManifest::manifestObject(const GameInfo& info)
{
    QJsonObject object;
    object.insert(QStringLiteral("game_no"), info.gameNo);
    object.insert(QStringLiteral("version"), info.version);
    object.insert(QStringLiteral("existexceptfile"), info.existExceptFile);
    object.insert(QStringLiteral("lastcheckversion"), info.lastCheckVersion);
    return object;
}

QJsonObject GameManifest::snapshotObject(const GameInfo& info)
{
    QJsonObject object = manifestObject(info);
    object.insert(QStringLiteral("gamepath"), info.gamePath);
    object.insert(QStringLiteral("execname"), info.execName);
    return object;
}
