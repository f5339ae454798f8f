#pragma once

// The event-loop helpers the benches share: waiting on a condition with the loop running, and
// running work on a thread of the bench's own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <functional>

namespace quarn::bench {

// Lets the event loop run until the condition holds; false when the time is up first.
inline bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Lets the event loop run for the time, so that what is deferred to later turns is done.
inline void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// Runs the work on the thread and returns once it is done.
inline void runOn(QThread& thread, const std::function<void()>& work)
{
    QObject context;
    context.moveToThread(&thread);
    QMetaObject::invokeMethod(&context, work, Qt::BlockingQueuedConnection);
}

} // namespace quarn::bench
