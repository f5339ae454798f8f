#pragma once

#include <QString>

namespace HvType_Game {

// A game's state on this computer. The patch manager sets the flags and the state; the
// installed-game records give the path, version and executable.
struct GameInstallInfo
{
    bool patching = false;
    bool paused = false;
    bool updating = false;
    bool installed = false;
    int state = -1;
    QString gamePath;
    QString version = QStringLiteral("0");
    QString execName;
};

} // namespace HvType_Game
