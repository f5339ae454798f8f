#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class LocalServer;

// Local programs may connect and close as fast as they like. Each connection's buffers are
// freed when it goes, but the allocator keeps the pages for later, so a burst of connections
// would leave the client holding memory it no longer uses. Once the watched servers have seen
// a burst and then no new connection for kQuietMs (or at the latest kLatestMs after the burst
// began), the allocator's free pages are given back to the system. GUI thread.
class IdleTrim : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQuietMs = 2000;
    static constexpr int kLatestMs = 30000;
    // Fewer connections than this since the last release are no burst.
    static constexpr int kBurst = 16;

    explicit IdleTrim(QObject* parent = nullptr);

    void watch(LocalServer* server);
    // Releases so far, for the log and the tests.
    int releases() const { return m_releases; }

private:
    void onConnection();
    void release();

    QTimer m_quiet;
    QElapsedTimer m_burstBegan;
    int m_connections = 0;
    int m_releases = 0;
};
