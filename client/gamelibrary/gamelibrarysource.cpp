#include "gamelibrarysource.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"

#include <QPointer>
#include <QUrl>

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

QString GameLibrarySource::webAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return url.toString();
}
