#include "usercallbackmgr.h"

#include "logger.h"
#include "threadmark.h"

namespace HV {
namespace P2P {

void UserCallbackMgr::Post(std::function<void()> call)
{
    if (!m_handler)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting.size() >= kMaxWaiting) {
            hvf::Logger::GetInstance().Error("callback queue full: event dropped");
            return;
        }
        m_waiting.push_back(std::move(call));
        if (m_idle == 0 && m_threads.size() < kMaxThreads)
            m_threads.emplace_back([this] { Run(); });
    }
    m_changed.notify_one();
}

void UserCallbackMgr::Run()
{
    ThreadMark::Set(m_owner);
    for (;;) {
        std::function<void()> call;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_idle;
            m_changed.wait(lock, [this] { return m_finishing || !m_waiting.empty(); });
            --m_idle;
            if (m_waiting.empty())
                return;
            call = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        call();
        // The host ended the library inside this call: nothing of this object may be touched.
        if (ThreadMark::Released())
            return;
    }
}

void UserCallbackMgr::Finish()
{
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finishing = true;
            threads.swap(m_threads);
        }
        m_changed.notify_all();
        if (threads.empty())
            return;
        for (auto& thread : threads) {
            if (thread.get_id() == std::this_thread::get_id()) {
                thread.detach();
                ThreadMark::Release();
            } else {
                thread.join();
            }
        }
    }
}

void UserCallbackMgr::SessionRequest(const std::string& userId)
{
    Post([this, userId] {
        if (m_refuseRequests)
            return;
        P2PSessionRequest request;
        request.peer.userId = userId;
        m_handler->OnP2PSessionRequest(&request);
    });
}

void UserCallbackMgr::ConnectFail(const P2PID& peer)
{
    Post([this, peer] {
        P2PSessionConnectFail failure;
        failure.peer = peer;
        failure.error = 4;
        m_handler->OnP2PSessionConnectFail(&failure);
    });
}

void UserCallbackMgr::Closed(const std::string& userId)
{
    Post([this, userId] { m_handler->OnP2PSessionClosed(userId.c_str(), unsigned(userId.size())); });
}

void UserCallbackMgr::PacketReceived(const UDP_USER_DATA& data)
{
    if (m_handler)
        m_handler->OnP2PPacketReceived(data.senderId.c_str(), unsigned(data.senderId.size()), data.payload.c_str(),
                                       unsigned(data.payload.size()));
}

} // namespace P2P
} // namespace HV
