#pragma once

#include <QString>
#include <QStringList>

// Deleting an installed game from this computer: its install folder, its installed-game
// record and its entry in the list of installed programs. The folder is taken only from the game's own record, and only when it lies inside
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
    };

    // What may be deleted for the game, given the library folders of the settings. The game's
    // catalogue name, when known, names its uninstall entry.
    static Plan plan(const QString& gameCode, const QStringList& libraryFolders, const QString& gameName = QString());
    // Whether the folder lies strictly inside one of the library folders after resolving links
    // (the folder itself must be a real folder, not a link).
    static bool isDeletableFolder(const QString& folder, const QStringList& libraryFolders, QString* resolved);
    // Deletes what the plan names; true when the folder (if any) and the record are gone.
    static bool run(const Plan& plan);
};
