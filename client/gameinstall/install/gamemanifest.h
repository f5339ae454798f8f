#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The small JSON files that record an installed game per environment: the game manifest in
// the data folder's "gamemanifest/" (shared with the download engine, which reads its
// "version" and rewrites its "gameinfo" after a patch) and the install snapshot in
// "tmpgamemanifest/" of the per-user data folder. Both hold {"gameinfo": {...}}.
class GameManifest
{
public:
    struct GameInfo
    {
        QString gameNo;
        QString version;
        QString existExceptFile;
        QString lastCheckVersion;
        // Snapshot only.
        QString gamePath;
        QString execName;
    };

    // "qa", "sandbox", "live", "mirt" or "dev" for the environment codes 2 to 5 and any other.
    static QString environmentName();
    // The same, except that code 5 is "tirn7" in the snapshots' names.
    static QString tempEnvironmentName();

    // "<data folder>/gamemanifest/gamemanifest_<code>_<environment>.zuf"; empty for a game code
    // that could leave the folder.
    static QString path(const QString& gameCode);
    // "<folder>/tmpgamemanifest/tmpgamemanifest_<code>_<environment>.zuf"; empty likewise.
    static QString tempPath(const QString& folder, const QString& gameCode);

    // The "gameinfo" object of a file; nothing when the file cannot be read or parsed. A file
    // without "gameinfo" gives an empty object.
    static std::optional<QJsonObject> readGameInfo(const QString& file);
    // Writes {"gameinfo": info} atomically; false on failure.
    static bool writeGameInfo(const QString& file, const QJsonObject& info);

    // The manifest's four keys, or the snapshot's six.
    static QJsonObject manifestObject(const GameInfo& info);
    static QJsonObject snapshotObject(const GameInfo& info);
};
