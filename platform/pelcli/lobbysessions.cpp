#include "lobbysessions.h"

#include "platform/os/moduleloader.h"

std::unique_ptr<LobbySession> LobbySessions::create(QString* error)
{
    const auto entry = reinterpret_cast<LobbySessionEntry>(
        ModuleLoader::entry(QLatin1String(kLobbySdkModule), kLobbySdkModuleEntry, error));
    std::unique_ptr<LobbySession> session(entry ? entry(kLobbySessionVersion) : nullptr);
    if (!session && entry && error)
        *error = QStringLiteral("the module %1 was built for another version of the client")
                     .arg(ModuleLoader::fileName(QLatin1String(kLobbySdkModule)));
    return session;
}
