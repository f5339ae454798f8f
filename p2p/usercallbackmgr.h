#pragma once

#include "datablocks.h"
#include "p2ptypes.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace HV {
namespace P2P {

// Calls the host's handler: session events on a few threads of their own (so that a host that
// accepts inside a request, which takes a second, holds up little), received data on the calling
// (delivery) thread. However many events arrive, at most kMaxThreads threads run them and at
// most kMaxWaiting wait; an event beyond that is dropped and logged.
class UserCallbackMgr
{
public:
    static constexpr size_t kMaxThreads = 4;
    static constexpr size_t kMaxWaiting = 256;

    // owner marks the threads as the engine's (see ThreadMark).
    UserCallbackMgr(CallBackHandler* handler, const void* owner) : m_handler(handler), m_owner(owner) {}
    ~UserCallbackMgr() { Finish(); }
    UserCallbackMgr(const UserCallbackMgr&) = delete;
    UserCallbackMgr& operator=(const UserCallbackMgr&) = delete;

    void SessionRequest(const std::string& userId);
    void ConnectFail(const P2PID& peer);
    void Closed(const std::string& userId);
    void PacketReceived(const UDP_USER_DATA& data);
    // The engine is ending: session requests still waiting are dropped instead of asking the host
    // to accept what the end refuses anyway; closes and failures are still told.
    void RefuseRequests() { m_refuseRequests = true; }
    // Runs the events still waiting, then ends the threads. On one of them (a host that ends the
    // library inside a callback) that thread is let go instead of joined.
    void Finish();

private:
    void Post(std::function<void()> call);
    void Run();

    CallBackHandler* const m_handler;
    const void* const m_owner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_waiting;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_finishing = false;
    std::atomic<bool> m_refuseRequests{false};
};

} // namespace P2P
} // namespace HV
