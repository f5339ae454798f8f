// The entry of the module "quarn_lobbysdk": the lobby SDK behind the client's interface.
#include "pelmarksession.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) LobbySession* quarn_lobby_session(int version)
{
    return version == kLobbySessionVersion ? new PelmarkSession : nullptr;
}

// The loader calls the entry through this type: a change on either side must fail here.
static_assert(std::is_same_v<decltype(&quarn_lobby_session), LobbySessionEntry>);
