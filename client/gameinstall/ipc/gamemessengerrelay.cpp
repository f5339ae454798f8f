#include "gamemessengerrelay.h"

namespace {

GameMessengerRelay*& current()
{
    static GameMessengerRelay* relay = nullptr;
    return relay;
}

} // namespace

void GameMessengerRelay::install(GameMessengerRelay* relay)
{
    current() = relay;
}

GameMessengerRelay* GameMessengerRelay::installed()
{
    return current();
}
