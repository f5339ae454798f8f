#include "heartbeatserver.h"

#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

HeartbeatServer::HeartbeatServer(QObject* parent, const QString& name)
    : LocalServer(parent, name)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kDefaultBeatIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &HeartbeatServer::beat);
}

bool HeartbeatServer::start()
{
    const bool listening = LocalServer::start();
    if (listening)
        m_timer->start();
    return listening;
}

void HeartbeatServer::setBeatInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void HeartbeatServer::clearSocketList()
{
    for (QLocalSocket* socket : clients())
        socket->abort();
}

void HeartbeatServer::disconnectAllClient()
{
    for (QLocalSocket* socket : clients())
        socket->disconnectFromServer();
}

void HeartbeatServer::beat()
{
    char sequence[4];
    qToLittleEndian<quint32>(++m_sequence, sequence);
    for (QLocalSocket* socket : clients())
        sendPacket(socket, IPC_HELLO, sequence, sizeof(sequence));
}
