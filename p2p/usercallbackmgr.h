#pragma once

#include "datablocks.h"
#include "p2ptypes.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace HV {
namespace P2P {

// Calls the host's handler: session events each on a new thread that it keeps until joined,
// received data on the calling (delivery) thread.
class UserCallbackMgr
{
public:
    explicit UserCallbackMgr(CallBackHandler* handler) : m_handler(handler) {}
    ~UserCallbackMgr() { JoinAll(); }
    UserCallbackMgr(const UserCallbackMgr&) = delete;
    UserCallbackMgr& operator=(const UserCallbackMgr&) = delete;

    void SessionRequest(const std::string& userId);
    void ConnectFail(const P2PID& peer);
    void Closed(const std::string& userId);
    void PacketReceived(const UDP_USER_DATA& data);
    // Waits for every callback thread, also those started while it waits; returns how many.
    size_t JoinAll();

private:
    struct Call
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void Spawn(std::function<void()> call);

    CallBackHandler* const m_handler;
    std::mutex m_mutex;
    std::list<Call> m_calls;
};

} // namespace P2P
} // namespace HV
