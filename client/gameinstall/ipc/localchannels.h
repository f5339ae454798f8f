#pragma once

#include "client/gameinstall/hub/localpeers.h"

// The game channel and the helper channel as the command hub sees them. GUI thread.
class LocalChannels : public LocalPeers
{
public:
    static LocalChannels& instance();

    bool isGameRunning(const QString& gameCode) const override;
    void disconnectAll() override;
    void broadcastAccessToken(const QString& accessToken) override;
};
