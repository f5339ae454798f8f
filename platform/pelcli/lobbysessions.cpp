#include "lobbysessions.h"

#include "platform/os/moduleloader.h"

std::unique_ptr<LobbySession> LobbySessions::create(QString* error)
{
    return std::unique_ptr<LobbySession>(ModuleLoader::object<LobbySession>(
        QLatin1String(kLobbySdkModule), kLobbySdkModuleEntry, kLobbySessionVersion, error));
}
