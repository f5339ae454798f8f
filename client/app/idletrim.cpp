#include "idletrim.h"

#include "platform/localcontrol/localserver.h"

#include <malloc.h>

IdleTrim::IdleTrim(QObject* parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &IdleTrim::release);
}

void IdleTrim::watch(LocalServer* server)
{
    if (server)
        connect(server, &LocalServer::peerArrived, this, &IdleTrim::onConnection);
}

void IdleTrim::onConnection()
{
    if (m_connections++ == 0)
        m_burstBegan.start();
    if (m_connections < kBurst)
        return;
    // A stream that never pauses still gets its memory back now and then.
    if (m_quiet.isActive() && m_burstBegan.elapsed() >= kLatestMs)
        return;
    m_quiet.start();
}

void IdleTrim::release()
{
    m_connections = 0;
    ++m_releases;
    malloc_trim(0);
}
