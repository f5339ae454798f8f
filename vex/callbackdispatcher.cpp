#include "callbackdispatcher.h"

#include "libvexcallbackhandler.h"

#include <boost/lockfree/queue.hpp>

namespace LibVex {

struct CallbackDispatcher::Queue
{
    boost::lockfree::queue<CallbackEvent*> events{256};
};

CallbackDispatcher::CallbackDispatcher() : m_queue(std::make_unique<Queue>())
{
    m_thread = std::thread([this] { Run(); });
}

CallbackDispatcher::~CallbackDispatcher()
{
    Shutdown();
    CallbackEvent* left = nullptr;
    while (m_queue->events.pop(left))
        delete left;
}

void CallbackDispatcher::Post(std::unique_ptr<CallbackEvent> event)
{
    if (m_stop.load())
        return;
    m_queue->events.push(event.release());
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_signalled = true;
    }
    m_wake.notify_one();
}

void CallbackDispatcher::Shutdown()
{
    if (!m_thread.joinable() || OnDispatcherThread())
        return;
    m_stop.store(true);
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_signalled = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CallbackDispatcher::Run()
{
    while (true) {
        DeliverAll();
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wake.wait(lock, [this] { return m_signalled; });
        m_signalled = false;
        if (m_stop.load()) {
            lock.unlock();
            DeliverAll();
            return;
        }
    }
}

void CallbackDispatcher::DeliverAll()
{
    CallbackEvent* raw = nullptr;
    while (m_queue->events.pop(raw)) {
        const std::unique_ptr<CallbackEvent> event(raw);
        Deliver(*event);
    }
}

void CallbackDispatcher::Deliver(const CallbackEvent& e)
{
    LibVexCallBackHandler* handler = m_handler.load();
    if (!handler)
        return;
    switch (e.kind) {
    case CallbackEvent::Kind::State: handler->OnState(static_cast<downloadState>(e.code)); break;
    case CallbackEvent::Kind::MetaData: handler->OnReceiveMetaData(e.ok, e.text.c_str(), e.code); break;
    case CallbackEvent::Kind::Download: handler->OnDownloadState(e.a, e.b, e.c); break;
    case CallbackEvent::Kind::Complete: handler->OnCompleteState(e.a, e.b); break;
    case CallbackEvent::Kind::Unzip: handler->OnUnZipResult(e.ok, e.text.c_str(), e.code, e.a, e.b); break;
    case CallbackEvent::Kind::Diff: handler->OnDiffDecodeResult(e.ok, e.text.c_str(), e.code); break;
    case CallbackEvent::Kind::Error: handler->OnError(static_cast<errorCode>(e.code), e.text.c_str()); break;
    case CallbackEvent::Kind::Debug: handler->OnDebug(e.text.c_str()); break;
    }
}

} // namespace LibVex
