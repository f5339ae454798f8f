#include "sessionhost.h"

namespace p2ptest {

void SessionHost::OnP2PSessionRequest(const HV::P2P::P2PSessionRequest* request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.requests.push_back(request->peer.userId);
    }
    m_changed.notify_all();
    if (m_autoAccept) {
        const HV::P2P::P2PID peer = request->peer;
        m_library->AcceptP2PSessionWithUser(&peer);
    }
    if (whenCalled)
        whenCalled("request");
}

void SessionHost::OnP2PSessionConnectFail(const HV::P2P::P2PSessionConnectFail* failure)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.failures.push_back(*failure);
    }
    m_changed.notify_all();
    if (whenCalled)
        whenCalled("fail");
}

void SessionHost::OnP2PSessionClosed(const char* userId, unsigned length)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.closed.emplace_back(userId, length);
    }
    m_changed.notify_all();
    if (whenClosed)
        whenClosed();
    if (whenCalled)
        whenCalled("closed");
}

void SessionHost::OnP2PPacketReceived(const char* userId, unsigned idLength, const char* data, unsigned length)
{
    if (onPayload)
        onPayload(data, length);
    if (!m_keepPayloads) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_receivedCount;
        }
        m_changed.notify_all();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.received.push_back({std::string(userId, idLength), std::string(data, length)});
        m_records.terminatedPayloads = m_records.terminatedPayloads && data[length] == '\0';
        ++m_receivedCount;
    }
    m_changed.notify_all();
    if (whenCalled)
        whenCalled("packet");
}

bool SessionHost::waitFor(const std::function<bool(const Records&)>& condition, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return condition(m_records); });
}

SessionHost::Records SessionHost::records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

void SessionHost::forgetClosed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.closed.clear();
}

} // namespace p2ptest
