#pragma once

#include "platform/localcontrol/ipcprotocol.h"

class QLocalSocket;

// Where the game channel sends the lobby requests of its games. The lobby client implements it;
// the channel knows nothing of lobby sessions. GUI thread.
class GameLobby
{
public:
    virtual ~GameLobby() = default;

    // A lobby request of a connected game; data holds at least the record of its kind.
    virtual void request(QLocalSocket* socket, IPC_PROTOCOL kind, const char* data) = 0;
    // The game's connection ended or the channel closes: its session ends at once, so nothing
    // is sent to the closed socket.
    virtual void gameLeft(QLocalSocket* socket) = 0;
};
