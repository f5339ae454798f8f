#pragma once

#include <QtGlobal>

namespace HvType_Game {

struct GamePlayLog
{
    qint64 lastPlayDate = -1; // milliseconds since 1970
    int playTime = -1;
};

} // namespace HvType_Game
