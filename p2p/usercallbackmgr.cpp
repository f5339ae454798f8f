#include "usercallbackmgr.h"

namespace HV {
namespace P2P {

void UserCallbackMgr::Spawn(std::function<void()> call)
{
    if (!m_handler)
        return;
    std::list<Call> finished;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Threads whose call returned are joined here, so a long session keeps no dead threads.
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        auto next = std::next(it);
        if (it->done->load())
            finished.splice(finished.end(), m_calls, it);
        it = next;
    }
    for (auto& done : finished)
        done.thread.join();
    auto flag = std::make_shared<std::atomic<bool>>(false);
    m_calls.push_back({std::thread([call = std::move(call), flag] {
                           call();
                           flag->store(true);
                       }),
                       flag});
}

void UserCallbackMgr::SessionRequest(const std::string& userId)
{
    Spawn([this, userId] {
        P2PSessionRequest request;
        request.peer.userId = userId;
        m_handler->OnP2PSessionRequest(&request);
    });
}

void UserCallbackMgr::ConnectFail(const P2PID& peer)
{
    Spawn([this, peer] {
        P2PSessionConnectFail failure;
        failure.peer = peer;
        failure.error = 4;
        m_handler->OnP2PSessionConnectFail(&failure);
    });
}

void UserCallbackMgr::Closed(const std::string& userId)
{
    Spawn([this, userId] { m_handler->OnP2PSessionClosed(userId.c_str(), unsigned(userId.size())); });
}

void UserCallbackMgr::PacketReceived(const UDP_USER_DATA& data)
{
    if (m_handler)
        m_handler->OnP2PPacketReceived(data.senderId.c_str(), unsigned(data.senderId.size()), data.payload.c_str(),
                                       unsigned(data.payload.size()));
}

size_t UserCallbackMgr::JoinAll()
{
    size_t joined = 0;
    for (;;) {
        std::list<Call> calls;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            calls.swap(m_calls);
        }
        if (calls.empty())
            return joined;
        for (auto& call : calls)
            call.thread.join();
        joined += calls.size();
    }
}

} // namespace P2P
} // namespace HV
