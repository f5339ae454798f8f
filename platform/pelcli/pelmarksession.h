#pragma once

#include "lobbysession.h"
#include "pelmarksdk.h"

// The module's session: the SDK itself behind the client's interface.
class PelmarkSession final : public LobbySession
{
public:
    bool init(EventHandler* handler, unsigned int gameNo, std::uint64_t memberNo, const char* userId,
              const char* address, const char* countryCode, bool reserved) override;
    bool start(const char* host, unsigned int port, bool secure) override;
    void end() override;
    void deinit() override;

    int request_lobby_list() override;
    int request_lobby(unsigned int lobby) override;
    int create_lobby(unsigned int kind, unsigned int value) override;
    int join_lobby(unsigned int lobby) override;
    int leave_lobby(unsigned int lobby) override;
    int set_gameserver(unsigned int lobby, unsigned int address, unsigned int port) override;
    int get_gameserver(unsigned int lobby) override;
    int set_lobbydata(unsigned int lobby, const char* key, const char* value) override;
    int get_lobbydata(unsigned int lobby, const char* key) override;
    int del_lobbydata(unsigned int lobby, const char* key) override;
    int set_userdata_ready(unsigned int lobby, bool ready) override;
    int start_game(unsigned int lobby, bool start) override;

private:
    PelmarkSdk m_sdk;
};
