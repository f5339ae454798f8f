#include "localservers.h"

#include "idletrim.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/hvzulocalserver.h"
#include "client/gameinstall/ipc/hvzulocalserverinternal.h"
#include "client/gameinstall/ipc/localchannels.h"
#include "client/gameinstall/lobby/pelmarkcontroller.h"
#include "platform/localcontrol/heartbeatserver.h"

void LocalServers::start(QObject* owner, const QString& appDir)
{
    // The game channel also receives what a second start hands over.
    m_gameServer = new HVZULocalServer(owner, QStringLiteral("hvzu_ipc_server"), appDir);
    m_gameServer->setLobby(&PelmarkController::Instance());
    CommandFacade::Instance().setLocalPeers(&LocalChannels::instance());
    CommandFacade::Instance().setHandOverGate(new HandOverGate(owner));
    m_gameServer->start();
    m_helperServer = new HVZULocalServerInternal(owner, QStringLiteral("hvzu_ipc_server_persistent"));
    m_helperServer->start();
    m_heartbeatServer = new HeartbeatServer(owner, QStringLiteral("hvzu_ipc_server_heartbeat"));
    m_heartbeatServer->start();
    m_idleTrim = new IdleTrim(owner);
    for (LocalServer* server : {static_cast<LocalServer*>(m_gameServer), static_cast<LocalServer*>(m_helperServer),
                                static_cast<LocalServer*>(m_heartbeatServer)})
        m_idleTrim->watch(server);
}

void LocalServers::endGameServer()
{
    if (m_gameServer) {
        m_gameServer->end();
        m_gameServer->deleteLater();
        m_gameServer = nullptr;
    }
}
