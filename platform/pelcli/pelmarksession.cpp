#include "pelmarksession.h"

bool PelmarkSession::init(EventHandler* handler, unsigned int gameNo, std::uint64_t memberNo, const char* userId,
                          const char* address, const char* countryCode, bool reserved)
{
    return m_sdk.init(handler, gameNo, memberNo, userId, address, countryCode, reserved);
}

bool PelmarkSession::start(const char* host, unsigned int port, bool secure)
{
    return m_sdk.start(host, port, secure);
}

void PelmarkSession::end()
{
    m_sdk.end();
}

void PelmarkSession::deinit()
{
    m_sdk.deinit();
}

int PelmarkSession::request_lobby_list()
{
    return m_sdk.request_lobby_list();
}

int PelmarkSession::request_lobby(unsigned int lobby)
{
    return m_sdk.request_lobby(lobby);
}

int PelmarkSession::create_lobby(unsigned int kind, unsigned int value)
{
    return m_sdk.create_lobby(kind, value);
}

int PelmarkSession::join_lobby(unsigned int lobby)
{
    return m_sdk.join_lobby(lobby);
}

int PelmarkSession::leave_lobby(unsigned int lobby)
{
    return m_sdk.leave_lobby(lobby);
}

int PelmarkSession::set_gameserver(unsigned int lobby, unsigned int address, unsigned int port)
{
    return m_sdk.set_gameserver(lobby, address, port);
}

int PelmarkSession::get_gameserver(unsigned int lobby)
{
    return m_sdk.get_gameserver(lobby);
}

int PelmarkSession::set_lobbydata(unsigned int lobby, const char* key, const char* value)
{
    return m_sdk.set_lobbydata(lobby, key, value);
}

int PelmarkSession::get_lobbydata(unsigned int lobby, const char* key)
{
    return m_sdk.get_lobbydata(lobby, key);
}

int PelmarkSession::del_lobbydata(unsigned int lobby, const char* key)
{
    return m_sdk.del_lobbydata(lobby, key);
}

int PelmarkSession::set_userdata_ready(unsigned int lobby, bool ready)
{
    return m_sdk.set_userdata_ready(lobby, ready);
}

int PelmarkSession::start_game(unsigned int lobby, bool start)
{
    return m_sdk.start_game(lobby, start);
}
