#pragma once

#include <QString>

// The install snapshot of a game, taken just before each start, from which a lost registry
// record and game manifest are rebuilt when the game's page is next built.
class GameTempInstallInfo
{
public:
    // The folder is the per-user writable data location; it and its "tmpgamemanifest" are
    // made when missing.
    GameTempInstallInfo();
    virtual ~GameTempInstallInfo();

    QString folder() const { return m_folder; }
    QString getTempManifestPath(const QString& gameCode) const;

    // Snapshot of the registry record ("GamePath", "ExecName") and the game manifest; false
    // when either is missing.
    bool saveInstallInfo(const QString& gameCode) const;
    // Rebuilds the registry record and the game manifest from the snapshot and marks the
    // game's record installed. A snapshot whose executable is gone is deleted; one that lacks
    // a key is kept and nothing is restored.
    bool loadInstallInfo(const QString& gameCode) const;

private:
    QString m_folder;
};
