#pragma once

struct StartupValues;

// Connects the game launcher to the rest of the client at start-up: the main window's
// purchase check, patch judgement, game start and play requests go to GameLauncher; the
// command hub asks the member in the main window's message boxes and its "deletegame" deletes
// through the game library's delete box once the member has confirmed it; a patch job that
// finds an interrupted install asks the member in the resume box; and the usage log reads the
// environment from the shared user block. The hub records a "run" URL's game in the start-up
// values and the repair tool is the program folder's. The application calls install() once,
// next to its own session hooks, and remove() when it goes; the hooks find the session
// through its accessors, so they answer "nothing there" once it is gone. GUI thread.
class LauncherHooks
{
public:
    static void install(StartupValues& startup);
    static void remove();

    // The environment code of the usage records: the one the shared user block publishes to
    // games, or the environment table's own when no block is there or it is not filled yet.
    static int environmentCode();
};
