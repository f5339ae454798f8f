#include "mailbox.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace HV {
namespace Messenger {

Mailbox::Mailbox(QObject* receiver, Work afterBatch) : m_receiver(receiver)
{
    m_shared->afterBatch = std::move(afterBatch);
}

Mailbox::~Mailbox()
{
    close();
}

void Mailbox::post(Work work)
{
    {
        const std::lock_guard<std::mutex> guard(m_shared->lock);
        if (m_shared->closed)
            return;
        m_shared->queue.push_back(std::move(work));
        if (m_shared->wakeQueued)
            return;
        m_shared->wakeQueued = true;
    }
    // The wake-up dies with the receiver, and the queue with it.
    QObject* receiver = m_receiver.data();
    if (!receiver)
        return;
    const std::shared_ptr<Shared> shared = m_shared;
    QMetaObject::invokeMethod(receiver, [shared] { runBatch(shared); }, Qt::QueuedConnection);
}

void Mailbox::close()
{
    const std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->closed = true;
    m_shared->queue.clear();
}

void Mailbox::runPending()
{
    // A copy: the work may destroy this mailbox.
    const std::shared_ptr<Shared> shared = m_shared;
    {
        const std::lock_guard<std::mutex> guard(shared->lock);
        if (shared->closed || shared->queue.empty())
            return;
    }
    runBatch(shared);
}

bool Mailbox::delivering() const
{
    const std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->running > 0;
}

void Mailbox::runBatch(const std::shared_ptr<Shared>& shared)
{
    {
        const std::lock_guard<std::mutex> guard(shared->lock);
        // Work posted from here on wakes the receiver again: a nested event loop inside some
        // work still gets what follows it.
        shared->wakeQueued = false;
        ++shared->running;
    }
    bool ran = false;
    for (;;) {
        Work work;
        {
            const std::lock_guard<std::mutex> guard(shared->lock);
            if (shared->closed || shared->queue.empty())
                break;
            work = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        work();
        ran = true;
    }
    bool closed = false;
    {
        const std::lock_guard<std::mutex> guard(shared->lock);
        --shared->running;
        closed = shared->closed;
    }
    if (ran && !closed && shared->afterBatch)
        shared->afterBatch();
}

} // namespace Messenger
} // namespace HV
