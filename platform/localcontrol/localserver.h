#pragma once

#include "platform/localcontrol/ipcprotocol.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QLocalServer;
class QLocalSocket;
class PacketFramer;

// A packet server on one named local socket (see localsocketpath.h for where it lives).
// Only processes of our own user are served: the socket is created for the user alone and
// each new peer's credentials are checked before it is reported. Connections, packets and
// disconnections are reported on the thread that owns the server, through the virtual
// operations below. A peer that breaks the framing is disconnected; others carry on.
class LocalServer : public QObject
{
    Q_OBJECT
public:
    LocalServer(QObject* parent, const QString& name);
    ~LocalServer() override;

    // Starts listening. A socket file left behind by a server that is gone is replaced; one
    // that still answers is left alone and start fails.
    virtual bool start();
    // Stops listening and closes every connection (each reported to onClientDisconnected).
    void end();
    bool isListening() const;

    QString name() const { return m_name; }
    // The socket file, for peers that are told where to connect.
    QString socketPath() const;

    // Writes one packet to a peer of this server. The data is copied before the call returns.
    bool sendPacket(QLocalSocket* socket, unsigned short kind, const char* data, unsigned short length);

protected:
    // One received packet. `data` holds the payload (at least the kind's fixed size for the
    // kinds of ipcprotocol.h, with a zero byte after it) and is valid during the call only.
    virtual void onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data);
    virtual void onClientConnected(QLocalSocket* socket);
    // The pointer stays valid until control returns to the event loop.
    virtual void onClientDisconnected(QLocalSocket* socket);

    // Connections that have been reported and not yet closed.
    std::vector<QLocalSocket*> clients() const;

private:
    void acceptPending();
    void accept(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket);
    void dropClient(QLocalSocket* socket);
    bool isClient(QLocalSocket* socket) const;

    QString m_name;
    QLocalServer* m_server;
    std::map<QLocalSocket*, std::unique_ptr<PacketFramer>> m_clients;
};
