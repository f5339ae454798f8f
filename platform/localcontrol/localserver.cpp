#include "localserver.h"

#include "localsocketpath.h"
#include "packetframer.h"
#include "peercredentials.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace {

// A socket file whose server still accepts connections belongs to a live process.
bool serverAnswers(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool live = probe.waitForConnected(500);
    probe.abort();
    return live;
}

bool payloadTooShort(unsigned short kind, int length)
{
    const int expected = ipcPayloadSize(kind);
    return expected >= 0 && length < expected;
}

} // namespace

struct LocalServer::Peer
{
    PacketFramer framer;
    std::deque<PacketFramer::Packet> inbox;
    QTimer incomplete;
    qint64 pid = 0;
    bool connected = true;
    bool scheduled = false;
    // A handler of this peer is running (maybe inside an event loop of its own).
    bool busy = false;
};

LocalServer::LocalServer(QObject* parent, const QString& name)
    : QObject(parent)
    , m_name(name)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LocalServer::acceptPending);
}

LocalServer::~LocalServer()
{
    // The derived part is gone: close the connections without calling back into it.
    for (auto& [socket, peer] : m_peers) {
        auto* mutableSocket = const_cast<QLocalSocket*>(socket);
        disconnect(mutableSocket, nullptr, this, nullptr);
        mutableSocket->abort();
    }
    m_peers.clear();
}

QString LocalServer::socketPath() const
{
    return localSocketPath(m_name);
}

bool LocalServer::isListening() const
{
    return m_server->isListening();
}

bool LocalServer::start()
{
    if (m_server->isListening())
        return true;
    const QString path = socketPath();
    // Listening for the user alone makes Qt move a fresh socket over whatever is at the path,
    // so a live server there has to be recognised first.
    if (QFileInfo::exists(path) && serverAnswers(path)) {
        qWarning("LocalServer: %s is already served by another process", qPrintable(m_name));
        return false;
    }
    QLocalServer::removeServer(path);
    if (m_server->listen(path))
        return true;
    qWarning("LocalServer: cannot listen on %s: %s", qPrintable(m_name), qPrintable(m_server->errorString()));
    return false;
}

void LocalServer::end()
{
    m_server->close();
    // A disconnection handler may run an event loop and so release sockets later in the list;
    // each one is checked again before it is touched.
    for (QLocalSocket* socket : clients()) {
        if (Peer* p = peer(socket))
            p->inbox.clear();
        if (isConnected(socket))
            socket->abort();
    }
}

LocalServer::Peer* LocalServer::peer(const QLocalSocket* socket) const
{
    const auto it = m_peers.find(socket);
    return it == m_peers.end() ? nullptr : it->second.get();
}

std::vector<QLocalSocket*> LocalServer::clients() const
{
    std::vector<QLocalSocket*> list;
    list.reserve(m_peers.size());
    for (const auto& [socket, p] : m_peers) {
        if (p->connected)
            list.push_back(const_cast<QLocalSocket*>(socket));
    }
    return list;
}

bool LocalServer::isConnected(const QLocalSocket* socket) const
{
    const Peer* p = socket ? peer(socket) : nullptr;
    return p && p->connected;
}

qint64 LocalServer::peerProcess(const QLocalSocket* socket) const
{
    const Peer* p = peer(socket);
    return p ? p->pid : 0;
}

bool LocalServer::sendPacket(QLocalSocket* socket, unsigned short kind, const char* data, unsigned short length)
{
    if (!socket || !isConnected(socket) || socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray bytes = PacketFramer::frame(kind, data, length);
    if (bytes.isEmpty())
        return false;
    if (socket->bytesToWrite() + bytes.size() > kMaxQueuedOutputBytes) {
        cutOff(socket, "does not read its answers");
        return false;
    }
    return socket->write(bytes) == bytes.size();
}

void LocalServer::cutOff(QLocalSocket* socket, const char* why)
{
    qWarning("LocalServer: %s closes a peer that %s", qPrintable(m_name), why);
    if (Peer* p = peer(socket))
        p->inbox.clear();
    socket->abort();
}

void LocalServer::acceptPending()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection())
        accept(socket);
}

void LocalServer::accept(QLocalSocket* socket)
{
    emit peerArrived();
    if (!peerIsSameUser(socket->socketDescriptor())) {
        qWarning("LocalServer: %s refused a peer of another user", qPrintable(m_name));
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto p = std::make_unique<Peer>();
    p->pid = peerProcessId(socket->socketDescriptor());
    p->incomplete.setSingleShot(true);
    connect(&p->incomplete, &QTimer::timeout, this, [this, socket] {
        if (isConnected(socket))
            cutOff(socket, "left a packet unfinished");
    });
    m_peers.emplace(socket, std::move(p));
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { onPeerGone(socket); });
    onClientConnected(socket);
    // The peer may have written before we looked.
    if (isConnected(socket) && socket->bytesAvailable() > 0)
        readFrom(socket);
}

void LocalServer::readFrom(QLocalSocket* socket)
{
    Peer* p = peer(socket);
    if (!p || !p->connected)
        return;
    std::vector<PacketFramer::Packet> packets;
    if (!p->framer.feed(socket->readAll(), packets)) {
        cutOff(socket, "sent a malformed packet");
        return;
    }
    if (p->inbox.size() + packets.size() > size_t(kMaxQueuedPackets)) {
        cutOff(socket, "sends faster than it is served");
        return;
    }
    // The clock runs from the first byte of a packet; a peer that trickles never restarts it.
    if (p->framer.pendingBytes() == 0)
        p->incomplete.stop();
    else if (!p->incomplete.isActive() || !packets.empty())
        p->incomplete.start(m_incompletePacketMs);
    for (PacketFramer::Packet& packet : packets)
        p->inbox.push_back(std::move(packet));
    if (!p->inbox.empty())
        scheduleDelivery(socket);
}

void LocalServer::scheduleDelivery(QLocalSocket* socket)
{
    Peer* p = peer(socket);
    if (!p || p->scheduled || p->busy)
        return;
    p->scheduled = true;
    // Never on the stack of the socket's own signal: a handler's event loop may see the peer go.
    QMetaObject::invokeMethod(this, [this, socket] { deliver(socket); }, Qt::QueuedConnection);
}

void LocalServer::deliver(QLocalSocket* socket)
{
    Peer* p = peer(socket);
    if (!p)
        return;
    p->scheduled = false;
    if (p->busy)
        return;
    // The peer stays in the table while busy, so p remains valid across the handler.
    while (!p->inbox.empty()) {
        PacketFramer::Packet packet = std::move(p->inbox.front());
        p->inbox.pop_front();
        if (payloadTooShort(packet.kind, packet.payload.size())) {
            qWarning("LocalServer: %s drops kind %u with %d bytes", qPrintable(m_name), packet.kind,
                     int(packet.payload.size()));
            continue;
        }
        p->busy = true;
        onMessageProc(socket, static_cast<IPC_PROTOCOL>(packet.kind), packet.payload.data());
        p->busy = false;
    }
    if (!p->connected)
        finishDrop(socket);
}

void LocalServer::onPeerGone(QLocalSocket* socket)
{
    Peer* p = peer(socket);
    if (!p || !p->connected)
        return;
    p->connected = false;
    p->incomplete.stop();
    disconnect(socket, nullptr, this, nullptr);
    // What it sent before it went is still handled first; deliver() reports the end then.
    if (p->busy || !p->inbox.empty()) {
        scheduleDelivery(socket);
        return;
    }
    finishDrop(socket);
}

void LocalServer::finishDrop(QLocalSocket* socket)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end())
        return;
    m_peers.erase(it);
    onClientDisconnected(socket);
    socket->deleteLater();
}

void LocalServer::onMessageProc(QLocalSocket*, IPC_PROTOCOL, void*) {}

void LocalServer::onClientConnected(QLocalSocket*) {}

void LocalServer::onClientDisconnected(QLocalSocket*) {}
