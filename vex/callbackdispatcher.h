#pragma once

#include "vex/vextypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace LibVex {

class LibVexCallBackHandler;

struct CallbackEvent
{
    enum class Kind { State, MetaData, Download, Complete, Unzip, Diff, Error, Debug };
    Kind kind = Kind::State;
    int code = 0;
    bool ok = false;
    int64_t a = 0;
    int64_t b = 0;
    int64_t c = 0;
    std::string text;
};

// The one thread that calls the handler. Producers on any engine thread post events into a
// lock-free queue and never wait for the handler, so a slow or re-entrant handler cannot
// stall downloads or deadlock the engine.
class CallbackDispatcher
{
public:
    CallbackDispatcher();
    ~CallbackDispatcher();
    CallbackDispatcher(const CallbackDispatcher&) = delete;
    CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

    void SetHandler(LibVexCallBackHandler* handler) { m_handler.store(handler); }
    void Post(std::unique_ptr<CallbackEvent> event);
    // Delivers what is queued, then ends the thread; nothing is delivered afterwards.
    void Shutdown();
    bool OnDispatcherThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    struct Queue;
    void Run();
    void DeliverAll();
    void Deliver(const CallbackEvent& event);

    std::unique_ptr<Queue> m_queue;
    std::atomic<LibVexCallBackHandler*> m_handler{nullptr};
    std::atomic<bool> m_stop{false};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_signalled = false;
    std::thread m_thread;
};

} // namespace LibVex
