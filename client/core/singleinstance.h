#pragma once

#include "platform/os/instancelock.h"

#include <QByteArray>
#include <QString>

// One client per user session. The first start holds the instance lock for its whole life; a
// later start finds it held, hands its first argument to the running client over the local
// control channel and is told to end.
class SingleInstance
{
public:
    SingleInstance();
    explicit SingleInstance(const QString& lockName);

    // True when another client runs; it has then been handed argv[1] (or an empty text when
    // there is none). False makes this process the running client, also when no lock could
    // be made at all.
    bool checkAlreadyRunning(int argc, char** argv);
    // True when this process held the lock and gave it up.
    bool release();
    bool holds() const { return m_lock.isHeld(); }

    // "hvzu_mutex_very_unique_name" with the per-installation suffix.
    static QString lockName();
    // What a second start hands over: its first argument, nothing else.
    static QByteArray handedText(int argc, char** argv);

private:
    static void handOver(const QByteArray& text);

    InstanceLock m_lock;
};
