#include "localchannels.h"

#include "gamesocketcontroller.h"
#include "hvzulocalserverinternal.h"
#include "internalsocketcontroller.h"

LocalChannels& LocalChannels::instance()
{
    static LocalChannels channels;
    return channels;
}

bool LocalChannels::isGameRunning(const QString& gameCode) const
{
    return GameSocketController::Instance().isGameRunning(gameCode);
}

void LocalChannels::disconnectAll()
{
    GameSocketController::Instance().disconnectAllGames();
    InternalSocketController::Instance().disconnectAllHelpers();
}

void LocalChannels::broadcastAccessToken(const QString& accessToken)
{
    if (HVZULocalServerInternal* server = HVZULocalServerInternal::instance())
        server->broadcastAccessToken(accessToken);
}
