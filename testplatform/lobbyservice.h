#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The lobby service the client's lobby SDK talks to: sessions per game and member, lobbies
// with their users, data pairs and game server. POST routes under "/lobby/v1.0/" with JSON
// bodies; replies carry "result_code" (0 success), "message" and, after operations that change
// or show a lobby, "events" with the lobby's details and users. Lobbies start from the fixture
// "lobbies.json" and live in the state key "lobbies". Recorded on the channel "lobby".
class LobbyService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
