#include "gamelibrarysource.h"

#include "client/core/records/gamedata.h"
#include "client/core/records/gamemap.h"

#include <QPointer>

namespace {

QPointer<GameMap>& current()
{
    static QPointer<GameMap> map;
    return map;
}

} // namespace

void GameLibrarySource::setGameMap(GameMap* map)
{
    current() = map;
}

GameMap* GameLibrarySource::gameMap()
{
    return current().data();
}

HvType_Game::GameData* GameLibrarySource::record(const QString& gameCode)
{
    return games().value(gameCode, nullptr);
}

QMap<QString, HvType_Game::GameData*> GameLibrarySource::games()
{
    return current() ? current()->getGameMap() : QMap<QString, HvType_Game::GameData*>();
}

QList<HvType_Game::GameData*> GameLibrarySource::gameList()
{
    return current() ? current()->getGameList() : QList<HvType_Game::GameData*>();
}

QString GameLibrarySource::gameName(const QString& gameCode)
{
    const HvType_Game::GameData* game = record(gameCode);
    if (game && game->catalogue())
        return game->catalogue()->gameName;
    return gameCode;
}
