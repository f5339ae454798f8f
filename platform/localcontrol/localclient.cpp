#include "localclient.h"

#include "localsocketpath.h"
#include "packetframer.h"
#include "peercredentials.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <vector>

LocalClient::LocalClient(QObject* parent)
    : QObject(parent)
    , m_socket(new QLocalSocket(this))
    , m_framer(std::make_unique<PacketFramer>())
{
    connect(m_socket, &QLocalSocket::readyRead, this, &LocalClient::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &LocalClient::disconnected);
}

LocalClient::~LocalClient()
{
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
}

bool LocalClient::connectToServer(const QString& name, int timeoutMs)
{
    m_socket->abort();
    m_framer = std::make_unique<PacketFramer>();
    m_socket->connectToServer(localSocketPath(name));
    if (!m_socket->waitForConnected(timeoutMs))
        return false;
    if (!peerIsSameUser(m_socket->socketDescriptor())) {
        qWarning("LocalClient: the server %s belongs to another user", qPrintable(name));
        m_socket->abort();
        return false;
    }
    return true;
}

bool LocalClient::isConnected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

bool LocalClient::sendPacket(unsigned short kind, const char* data, unsigned short length)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = PacketFramer::frame(kind, data, length);
    return !bytes.isEmpty() && m_socket->write(bytes) == bytes.size();
}

bool LocalClient::waitForWritten(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (m_socket->bytesToWrite() > 0) {
        if (!isConnected() || deadline.hasExpired())
            return false;
        m_socket->waitForBytesWritten(int(deadline.remainingTime()));
    }
    return true;
}

bool LocalClient::waitForDisconnected(int timeoutMs)
{
    if (m_socket->state() == QLocalSocket::UnconnectedState)
        return true;
    return m_socket->waitForDisconnected(timeoutMs);
}

void LocalClient::disconnectFromServer(int timeoutMs)
{
    if (m_socket->state() == QLocalSocket::UnconnectedState)
        return;
    m_socket->disconnectFromServer();
    if (m_socket->state() != QLocalSocket::UnconnectedState)
        m_socket->waitForDisconnected(timeoutMs);
}

void LocalClient::readAvailable()
{
    std::vector<PacketFramer::Packet> packets;
    if (!m_framer->feed(m_socket->readAll(), packets)) {
        qWarning("LocalClient: the server sent a malformed packet");
        m_socket->abort();
        return;
    }
    for (const PacketFramer::Packet& packet : packets)
        emit packetReceived(packet.kind, packet.payload);
}
