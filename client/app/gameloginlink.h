#pragma once

#include "application.h"

#include <optional>

class QString;

// Reads the game-driven sign-in a game hands the client as "hvzu://run/<game>/<member>/<code>":
// only digits for game and member, a code of 1 to Application::kMaxAuthCodeLength characters.
// Anyone can hand the client such a link, so anything else signs nobody in.
class GameLoginLink
{
public:
    static std::optional<Application::GameLogin> parse(const QString& protocolUrl);
};
