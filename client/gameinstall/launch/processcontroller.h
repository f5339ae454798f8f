#pragma once

#include "client/core/csingleton.h"

#include <QString>

// Starts the processes outside the client (games and the repair tool), remembers which game
// started last so that the game channel can tie its first connection to it, writes each game's
// uninstall entry and lets every local game and helper go at sign-out and exit. Programs are
// started with an argument list, never through a shell, and every process it starts is
// recorded as one of the client's own (StartedProcesses). GUI thread.
class ProcessController : public CSingleton<ProcessController>
{
    friend class CSingleton<ProcessController>;

public:
    static constexpr int kMaxGameArgumentChars = 1023;
    static constexpr int kMaxRescueArgumentChars = 511;

    // version 0 leaves the registry record as it is; exeName is relative to the install folder,
    // possibly followed by arguments, which then replace exeArgs.
    bool runGame(const QString& gameCode, int version, const QString& exeName, const QString& exeArgs);
    bool runRescueTool(const QString& arguments);
    // Where the repair tool is (with its trailing "/"); empty, as at first, is the program folder.
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    // False when the game has no record or nothing could be written.
    bool registerUninstallInfo(const QString& gameCode, const QString& iconPath);
    void disconnectAllGameClients();

    // "Software\Microsoft\Windows\CurrentVersion\Uninstall\<name>_QUARN" with the name made safe
    // for one key segment; empty when nothing of the name is left.
    static QString uninstallKey(const QString& gameName);

private:
    ProcessController() = default;
    bool runGameSteps(const QString& gameCode, int version, const QString& exeName, const QString& exeArgs);

    QString m_programFolder;
};
