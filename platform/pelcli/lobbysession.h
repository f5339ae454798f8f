#pragma once

#include <cstdint>

class EventHandler;

// What the client sees of the lobby SDK (PelmarkSdk). The SDK, with cpp-httplib, OpenSSL and
// Brotli under it, is loaded only with the first lobby session a game asks for: it sits behind
// the module "quarn_lobbysdk" (lib/libquarn_lobbysdk.so), whose one entry with C linkage makes
// these sessions. The calls and their results are the SDK's own (pelmarksdk.h).
class LobbySession
{
public:
    virtual ~LobbySession() = default;

    virtual bool init(EventHandler* handler, unsigned int gameNo, std::uint64_t memberNo, const char* userId,
                      const char* address, const char* countryCode, bool reserved) = 0;
    virtual bool start(const char* host, unsigned int port, bool secure) = 0;
    virtual void end() = 0;
    virtual void deinit() = 0;

    virtual int request_lobby_list() = 0;
    virtual int request_lobby(unsigned int lobby) = 0;
    virtual int create_lobby(unsigned int kind, unsigned int value) = 0;
    virtual int join_lobby(unsigned int lobby) = 0;
    virtual int leave_lobby(unsigned int lobby) = 0;
    virtual int set_gameserver(unsigned int lobby, unsigned int address, unsigned int port) = 0;
    virtual int get_gameserver(unsigned int lobby) = 0;
    virtual int set_lobbydata(unsigned int lobby, const char* key, const char* value) = 0;
    virtual int get_lobbydata(unsigned int lobby, const char* key) = 0;
    virtual int del_lobbydata(unsigned int lobby, const char* key) = 0;
    virtual int set_userdata_ready(unsigned int lobby, bool ready) = 0;
    virtual int start_game(unsigned int lobby, bool start) = 0;
};

// The entry, with C linkage: a new session (the caller owns it), or null when the module was
// built for another version of this interface.
constexpr int kLobbySessionVersion = 1;
constexpr const char kLobbySdkModule[] = "quarn_lobbysdk";
constexpr const char kLobbySdkModuleEntry[] = "quarn_lobby_session";
using LobbySessionEntry = LobbySession* (*)(int version);
