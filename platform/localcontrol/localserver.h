#pragma once

#include "platform/localcontrol/ipcprotocol.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

// A packet server on one named local socket (see localsocketpath.h for where it lives).
// Only processes of our own user are served: the socket is created for the user alone and
// each new peer's credentials are checked before it is reported. Connections, packets and
// disconnections are reported on the thread that owns the server, through the virtual
// operations below. A peer that breaks the framing, leaves a packet half sent for too long,
// sends faster than it is served or does not read its answers is disconnected; others carry on.
//
// Packets are copied and handled from the event loop after the read that brought them has
// returned, one at a time per peer and in order. A handler may therefore run an event loop of
// its own (a modal box, a blocking web request): the socket it was given stays a valid object
// until the handler has returned, even when the peer goes meanwhile, and every send to it
// checks that it is still connected. Packets a peer sent before it went are still handled;
// its disconnection is reported after them.
class LocalServer : public QObject
{
    Q_OBJECT
public:
    // Beyond these a peer is dropped.
    static constexpr qint64 kMaxQueuedOutputBytes = 1024 * 1024;
    static constexpr int kMaxQueuedPackets = 4096;
    static constexpr int kDefaultIncompletePacketMs = 5000;

    LocalServer(QObject* parent, const QString& name);
    ~LocalServer() override;

    // Starts listening. A socket file left behind by a server that is gone is replaced; one
    // that still answers is left alone and start fails.
    virtual bool start();
    // Stops listening and closes every connection (each reported to onClientDisconnected).
    // Packets not yet handled are dropped.
    void end();
    bool isListening() const;

    QString name() const { return m_name; }
    // The socket file, for peers that are told where to connect.
    QString socketPath() const;

    // How long the rest of a started packet may take to arrive.
    void setIncompletePacketTimeout(int ms) { m_incompletePacketMs = ms; }

    // Writes one packet to a peer of this server that is still connected. The data is copied
    // before the call returns. A peer whose unread answers pass kMaxQueuedOutputBytes is
    // dropped instead.
    bool sendPacket(QLocalSocket* socket, unsigned short kind, const char* data, unsigned short length);

    // The socket is a peer of this server that has not gone.
    bool isConnected(const QLocalSocket* socket) const;

    // The peer's process id as the kernel gave it when the peer connected; 0 when unknown.
    // Still known after the peer has gone, for the packets it left.
    qint64 peerProcess(const QLocalSocket* socket) const;

signals:
    // A local program connected, whether it is then accepted or refused: every connection
    // costs buffers, and the client's owner may want to know when a burst of them is over.
    void peerArrived();

protected:
    // One received packet. `data` holds the payload (at least the kind's fixed size for the
    // kinds of ipcprotocol.h, with a zero byte after it) and is valid during the call only.
    virtual void onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data);
    virtual void onClientConnected(QLocalSocket* socket);
    // The pointer stays valid until control returns to the event loop.
    virtual void onClientDisconnected(QLocalSocket* socket);

    // Connections that have been reported and are still connected.
    std::vector<QLocalSocket*> clients() const;

private:
    struct Peer;

    void acceptPending();
    void accept(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket);
    void scheduleDelivery(QLocalSocket* socket);
    void deliver(QLocalSocket* socket);
    void onPeerGone(QLocalSocket* socket);
    void finishDrop(QLocalSocket* socket);
    // Disconnects a peer and forgets what it sent and has not been handled.
    void cutOff(QLocalSocket* socket, const char* why);
    Peer* peer(const QLocalSocket* socket) const;

    QString m_name;
    QLocalServer* m_server;
    std::map<const QLocalSocket*, std::unique_ptr<Peer>> m_peers;
    int m_incompletePacketMs = kDefaultIncompletePacketMs;
};
