#pragma once

#include "platform/localcontrol/localserver.h"

class QTimer;

// Local server for processes that watch whether the client is alive (the client's own
// packets never travel here). Every connected peer gets a beat, kind IPC_HELLO with a 4-byte
// little-endian sequence number, once per beat interval; a peer that misses beats knows the
// client hangs, and a closed connection tells it the client is gone or wants it to let go.
class HeartbeatServer : public LocalServer
{
    Q_OBJECT
public:
    static constexpr int kDefaultBeatIntervalMs = 1000;

    HeartbeatServer(QObject* parent, const QString& name);

    bool start() override;
    void setBeatInterval(int milliseconds);

    // Drops every watcher at once, before a new game start, so the list holds only peers that
    // connect from then on. Beats not yet written are discarded.
    void clearSocketList();
    // Lets every watcher go, after the beats already queued for it have been written.
    void disconnectAllClient();

    int clientCount() const { return static_cast<int>(clients().size()); }

private:
    void beat();

    QTimer* m_timer;
    quint32 m_sequence = 0;
};
