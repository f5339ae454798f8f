#pragma once

#include "platform/localcontrol/ipcprotocol.h"

class PelmarkClientThread;

// Reads a game's lobby request record and passes it to the game's lobby session.
class LobbyRequest
{
public:
    // data holds at least the record of its kind; kinds that are no lobby request do nothing.
    static void forward(PelmarkClientThread& client, IPC_PROTOCOL kind, const char* data);
};
