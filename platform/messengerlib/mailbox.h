#pragma once

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace HV {
namespace Messenger {

// Work handed from any thread to the thread of one receiving object, run there in the order it
// was posted. However much is posted while the receiver is busy, it wakes once and runs the
// whole batch, then `afterBatch` (whatever should happen once per batch). The
// queue is shared with the batch being run, so that work may close the mailbox or even destroy
// its owner: the batch stops at once and touches nothing more. Work still queued when the
// receiver is destroyed never runs.
class Mailbox
{
public:
    using Work = std::function<void()>;

    explicit Mailbox(QObject* receiver, Work afterBatch = {});
    ~Mailbox();  // close
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    void post(Work work);  // any thread; dropped once closed
    // Runs what is queued now rather than when the wake-up comes (the receiver's thread only, from
    // its event loop: the work may destroy whatever is on the stack below it).
    void runPending();
    // Drops the work still queued; nothing posted runs afterwards. Any thread.
    void close();
    // True while a batch runs (on the receiver's thread only).
    bool delivering() const;

private:
    struct Shared
    {
        std::mutex lock;
        std::deque<Work> queue;
        bool wakeQueued = false;
        bool closed = false;
        int running = 0;  // batches in progress on the receiver's thread, nested ones included
        Work afterBatch;
    };
    static void runBatch(const std::shared_ptr<Shared>& shared);

    QPointer<QObject> m_receiver;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

} // namespace Messenger
} // namespace HV
