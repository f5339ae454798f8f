#pragma once

#include "platform/localcontrol/localserver.h"

#include <QString>

// Receives what a second start hands over: a command packet on the client's "hvzu_ipc_server"
// channel. The text is untrusted; it is bounded to the packet's command field and given
// only to the command hub, which decides what, if anything, it means. The client's game
// server, which serves the same channel, takes this over once it runs in its place.
class HandOverServer : public LocalServer
{
    Q_OBJECT
public:
    static const QString kChannelName;

    explicit HandOverServer(QObject* parent);

    // The command text of a command packet's payload: up to its first zero byte, never past
    // the command field.
    static QString commandText(const void* payload);

protected:
    void onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data) override;
};
