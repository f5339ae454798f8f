#pragma once

#include <QList>
#include <QMap>
#include <QString>

class GameMap;
namespace HvType_Game {
class GameData;
}

// Where the library's pages find the member's games: the application's game map, installed by
// the application once it has one (tests install their own). Without a map there are no games.
// GUI thread.
class GameLibrarySource
{
public:
    static void setGameMap(GameMap* map);
    static GameMap* gameMap();

    // Null when the library lacks the game.
    static HvType_Game::GameData* record(const QString& gameCode);
    static QMap<QString, HvType_Game::GameData*> games();
    static QList<HvType_Game::GameData*> gameList();
    // The catalogue name, or the code when the record has no catalogue.
    static QString gameName(const QString& gameCode);
    // An address from the platform (a picture, a banner link), when it is an http or https
    // address with a host; empty otherwise, so that a catalogue entry can never make the client read a local file.
    static QString webAddress(const QString& text);
};
