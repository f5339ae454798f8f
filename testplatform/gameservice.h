#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The game API: the member's catalogue list, game information, cafe address, banners,
// community timeline, maintenance state, live versions of the library, play logs (the game
// log "setgamelog" is checked against its ticket and recorded on "gamelog") and the playing
// state friends see (recorded on "gamestatus"). Other requests are recorded on "game".
class GameService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
