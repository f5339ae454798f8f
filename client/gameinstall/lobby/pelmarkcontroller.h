#pragma once

#include "client/core/csingleton.h"
#include "client/gameinstall/ipc/gamelobby.h"

#include <QMap>

class PelmarkClientThread;
class QLocalSocket;

// One lobby session per connected game, opened on the game's first lobby request. GUI thread.
class PelmarkController : public GameLobby, public CSingleton<PelmarkController>
{
    friend class CSingleton<PelmarkController>;

public:
    ~PelmarkController() override;

    // Opens the game's session on its first request and passes the request on.
    void request(QLocalSocket* socket, IPC_PROTOCOL kind, const char* data) override;
    void gameLeft(QLocalSocket* socket) override { removeClient(socket); }

    // The game's session, opened under its number and the signed-in member when it has none.
    PelmarkClientThread* getClient(QLocalSocket* socket);
    // The game has gone: its session ends at once, so nothing is sent to the closed socket.
    void removeClient(QLocalSocket* socket);
    int clientCount() const { return m_clients.size(); }

private:
    PelmarkController() = default;

    QMap<QLocalSocket*, PelmarkClientThread*> m_clients;
};
