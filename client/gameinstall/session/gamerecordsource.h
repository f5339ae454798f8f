#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace HvType_Game {
class GameData;
}

// Where the install, patch and records code finds the game records of the signed-in member's
// library. The application installs a provider of its game map (a copy of the map; lookups
// reach the same record objects). Without a provider the library is empty, so every step that
// names a record does nothing to it. GUI thread.
class GameRecordSource
{
public:
    using Provider = std::function<QMap<QString, HvType_Game::GameData*>()>;

    static void setProvider(Provider provider);
    static QMap<QString, HvType_Game::GameData*> gameMap();
    // Null when the library holds no record for the code.
    static HvType_Game::GameData* find(const QString& gameCode);
};
