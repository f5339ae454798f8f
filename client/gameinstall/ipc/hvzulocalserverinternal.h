#pragma once

#include "client/gameinstall/ipc/sessioncheck.h"
#include "platform/localcontrol/localserver.h"

#include <QString>

class QLocalSocket;

// The helper channel "hvzu_ipc_server_persistent": helpers check the session, ask for the
// signed-in member, renew their own applications' tokens and subscribe to the client's renewed
// access token. Tokens go only to helpers the client started (StartedProcesses). GUI thread.
class HVZULocalServerInternal : public LocalServer
{
    Q_OBJECT
public:
    static const QString kChannelName;

    HVZULocalServerInternal(QObject* parent, const QString& name = kChannelName);
    ~HVZULocalServerInternal() override;

    // The application's helper server; null while none exists.
    static HVZULocalServerInternal* instance();

    // Sends the client's own renewed access token to every helper of type 1.
    void broadcastAccessToken(const QString& token);
    // What answers the helpers' session checks (sessioncheck.h).
    SessionCheck& sessionCheck() { return m_sessionCheck; }

protected:
    void onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data) override;
    void onClientConnected(QLocalSocket* socket) override;
    void onClientDisconnected(QLocalSocket* socket) override;

private:
    void onSessionCheck(QLocalSocket* socket);
    void onUserInfo(QLocalSocket* socket);
    void onRefresh(QLocalSocket* socket, const char* data);
    bool isKnown(QLocalSocket* socket) const;

    SessionCheck m_sessionCheck;
};
