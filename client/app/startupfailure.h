#pragma once

// What the client does when it cannot start at all: it says why in a message box over a bare
// application object and ends the run with kExitCode, before it writes, opens or starts
// anything of an installation.
class StartupFailure
{
public:
    static constexpr int kExitCode = 1;

    // The kernel names no folder for the running program (no /proc, or the folder is gone):
    // the resource pack, the settings, the logs and the updater all lie in that folder.
    static int programFolderUnknown(int& argc, char** argv);
};
