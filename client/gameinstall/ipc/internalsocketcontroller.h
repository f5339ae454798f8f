#pragma once

#include "client/core/csingleton.h"

#include <QList>
#include <QMap>

class QLocalSocket;

// The connected helper processes and their types: 2 on connection, 1 for helpers that take
// the client's renewed access token, any other value as the helper sets it. GUI thread.
class InternalSocketController : public CSingleton<InternalSocketController>
{
    friend class CSingleton<InternalSocketController>;

public:
    static constexpr int kNewHelperType = 2;
    static constexpr int kTokenSubscriberType = 1;

    bool addHelperSocket(QLocalSocket* socket);
    bool setHelperType(QLocalSocket* socket, int type);
    QList<QLocalSocket*> getHelperSockets(int type) const;
    void removeHelperSocket(QLocalSocket* socket);
    void disconnectAllHelpers();

private:
    InternalSocketController() = default;

    QMap<QLocalSocket*, int> m_helpers;
};
