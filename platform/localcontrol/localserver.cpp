#include "localserver.h"

#include "localsocketpath.h"
#include "packetframer.h"
#include "peercredentials.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <vector>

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
    for (auto& [socket, framer] : m_clients) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
    m_clients.clear();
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
        if (isClient(socket))
            socket->abort();
    }
}

std::vector<QLocalSocket*> LocalServer::clients() const
{
    std::vector<QLocalSocket*> list;
    list.reserve(m_clients.size());
    for (const auto& entry : m_clients)
        list.push_back(entry.first);
    return list;
}

bool LocalServer::isClient(QLocalSocket* socket) const
{
    return m_clients.find(socket) != m_clients.end();
}

bool LocalServer::sendPacket(QLocalSocket* socket, unsigned short kind, const char* data, unsigned short length)
{
    if (!socket || !isClient(socket) || socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray bytes = PacketFramer::frame(kind, data, length);
    if (bytes.isEmpty())
        return false;
    return socket->write(bytes) == bytes.size();
}

void LocalServer::acceptPending()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection())
        accept(socket);
}

void LocalServer::accept(QLocalSocket* socket)
{
    if (!peerIsSameUser(socket->socketDescriptor())) {
        qWarning("LocalServer: %s refused a peer of another user", qPrintable(m_name));
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_clients.emplace(socket, std::make_unique<PacketFramer>());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { dropClient(socket); });
    onClientConnected(socket);
    // The peer may have written before we looked.
    if (isClient(socket) && socket->bytesAvailable() > 0)
        readFrom(socket);
}

void LocalServer::readFrom(QLocalSocket* socket)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    std::vector<PacketFramer::Packet> packets;
    if (!it->second->feed(socket->readAll(), packets)) {
        qWarning("LocalServer: %s closes a peer that sent a malformed packet", qPrintable(m_name));
        socket->abort();
        return;
    }
    // A handler may close this peer (or end the server); stop delivering once it has.
    const QPointer<QLocalSocket> guard(socket);
    for (PacketFramer::Packet& packet : packets) {
        if (!guard || !isClient(socket))
            return;
        if (payloadTooShort(packet.kind, packet.payload.size())) {
            qWarning("LocalServer: %s drops kind %u with %d bytes", qPrintable(m_name), packet.kind,
                     int(packet.payload.size()));
            continue;
        }
        onMessageProc(socket, static_cast<IPC_PROTOCOL>(packet.kind), packet.payload.data());
    }
}

void LocalServer::dropClient(QLocalSocket* socket)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    m_clients.erase(it);
    disconnect(socket, nullptr, this, nullptr);
    onClientDisconnected(socket);
    socket->deleteLater();
}

void LocalServer::onMessageProc(QLocalSocket*, IPC_PROTOCOL, void*) {}

void LocalServer::onClientConnected(QLocalSocket*) {}

void LocalServer::onClientDisconnected(QLocalSocket*) {}
