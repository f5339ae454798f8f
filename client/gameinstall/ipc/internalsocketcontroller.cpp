#include "internalsocketcontroller.h"

#include <QLocalSocket>

bool InternalSocketController::addHelperSocket(QLocalSocket* socket)
{
    if (!socket || m_helpers.contains(socket))
        return false;
    m_helpers.insert(socket, kNewHelperType);
    return true;
}

bool InternalSocketController::setHelperType(QLocalSocket* socket, int type)
{
    const auto it = m_helpers.find(socket);
    if (it == m_helpers.end())
        return false;
    it.value() = type;
    return true;
}

QList<QLocalSocket*> InternalSocketController::getHelperSockets(int type) const
{
    QList<QLocalSocket*> sockets;
    for (auto it = m_helpers.begin(); it != m_helpers.end(); ++it) {
        if (it.value() == type)
            sockets.append(it.key());
    }
    return sockets;
}

void InternalSocketController::removeHelperSocket(QLocalSocket* socket)
{
    m_helpers.remove(socket);
}

void InternalSocketController::disconnectAllHelpers()
{
    for (QLocalSocket* socket : m_helpers.keys())
        socket->disconnectFromServer();
}
