#pragma once

#include <cstdint>
#include <memory>

class EventHandler;

// One session with the platform's lobby service. Requests return at once (0 queued, -1
// refused); their results and the service's events reach the event handler on the session's
// own thread, in the order the requests were made. The service is reached over HTTPS with its
// certificate verified (HVZU_CA_FILE names an extra authority for test services), or over
// plain HTTP when start is told so. Stopping waits for the request under way.
class PelmarkSdk
{
public:
    PelmarkSdk();
    ~PelmarkSdk();
    PelmarkSdk(const PelmarkSdk&) = delete;
    PelmarkSdk& operator=(const PelmarkSdk&) = delete;

    bool init(EventHandler* handler, unsigned int gameNo, std::uint64_t memberNo, const char* userId,
              const char* address, const char* countryCode, bool reserved);
    // Opens the session; onStarted follows once the service has answered.
    bool start(const char* host, unsigned int port, bool secure);
    // Ends the session; no callback comes afterwards.
    void end();
    void deinit();

    int request_lobby_list();
    int request_lobby(unsigned int lobby);
    int create_lobby(unsigned int kind, unsigned int value);
    int join_lobby(unsigned int lobby);
    int leave_lobby(unsigned int lobby);
    int set_gameserver(unsigned int lobby, unsigned int address, unsigned int port);
    int get_gameserver(unsigned int lobby);
    int set_lobbydata(unsigned int lobby, const char* key, const char* value);
    int get_lobbydata(unsigned int lobby, const char* key);
    int del_lobbydata(unsigned int lobby, const char* key);
    int set_userdata_ready(unsigned int lobby, bool ready);
    int start_game(unsigned int lobby, bool start);

private:
    struct Session;
    std::unique_ptr<Session> d;
};
