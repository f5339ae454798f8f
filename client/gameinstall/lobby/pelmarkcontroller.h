#pragma once

#include "client/core/csingleton.h"

#include <QMap>

class PelmarkClientThread;
class QLocalSocket;

// One lobby session per connected game, opened on the game's first lobby request. GUI thread.
class PelmarkController : public CSingleton<PelmarkController>
{
    friend class CSingleton<PelmarkController>;

public:
    ~PelmarkController();

    // The game's session, opened under its number and the signed-in member when it has none.
    PelmarkClientThread* getClient(QLocalSocket* socket);
    // The game has gone: its session ends at once, so nothing is sent to the closed socket.
    void removeClient(QLocalSocket* socket);
    int clientCount() const { return m_clients.size(); }

private:
    PelmarkController() = default;

    QMap<QLocalSocket*, PelmarkClientThread*> m_clients;
};
