// The entry of the module "quarn_lobbysdk": the lobby SDK behind the client's interface.
#include "pelmarksession.h"

extern "C" __attribute__((visibility("default"))) LobbySession* quarn_lobby_session(int version)
{
    return version == kLobbySessionVersion ? new PelmarkSession : nullptr;
}
