#pragma once

#include <QString>
#include <QStringList>

// Deleting an installed game from this computer: its install folder, its installed-game
// record, its entry in the list of installed programs, the download engine's manifest of the
// game (so that a later install starts fresh instead of checking files that are gone) and the
// desktop and menu shortcuts that start it. The folder is taken only from the game's own record, and only when it lies inside
// one of the member's library folders once every link on the way is resolved; a folder that
// is itself a link, or that the record does not name, is never touched. Links inside the
// folder are removed as links. Plain logic, callable on any thread.
class GameDeletion
{
public:
    struct Plan
    {
        QString gameCode;
        QString folder;        // the resolved install folder; empty when none may be deleted
        QString registryKey;   // the installed-game record
        QStringList extraKeys; // further registry keys of the game under HKEY_LOCAL_MACHINE
        QStringList files;     // the engine's manifest and the game's own shortcut files
    };

    // What may be deleted for the game, given the library folders of the settings. The game's
    // catalogue name, when known, names its uninstall entry.
    static Plan plan(const QString& gameCode, const QStringList& libraryFolders, const QString& gameName = QString());
    // Whether the folder lies strictly inside one of the library folders after resolving links
    // (the folder itself must be a real folder, not a link).
    static bool isDeletableFolder(const QString& folder, const QStringList& libraryFolders, QString* resolved);
    // Deletes what the plan names; true when the folder (if any) and the record are gone.
    static bool run(const Plan& plan);
    // The game's shortcut files in the folders that exist and start this game: a file of the
    // same name that the member wrote for something else stays.
    static QStringList shortcutFiles(const QString& gameCode, const QString& gameName, const QStringList& folders);
};
