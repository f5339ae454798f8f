#pragma once

#include <QString>

// What a game's desktop and menu shortcuts open. The one rule serves both the window that makes
// them and the deletion that finds them again, so a shortcut can never outlive its game.
class GameShortcut
{
public:
    // The game's run link; the game whose home is a web page of its own opens that page.
    static QString target(const QString& gameCode);
};
