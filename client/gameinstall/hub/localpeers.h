#pragma once

#include <QString>

// What the command hub does to the games and helper processes connected over the local
// channels. The channels provide it at start-up; without it the hub reaches no local process.
class LocalPeers
{
public:
    virtual ~LocalPeers() = default;

    virtual bool isGameRunning(const QString& gameCode) const = 0;
    // Lets every connected game and helper go.
    virtual void disconnectAll() = 0;
    // The client's renewed access token, for the helpers that asked for it.
    virtual void broadcastAccessToken(const QString& accessToken) = 0;
};
