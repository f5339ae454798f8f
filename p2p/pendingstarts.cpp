#include "pendingstarts.h"

namespace HV {
namespace P2P {

PendingStarts::Added PendingStarts::Queue(Attempt& attempt, std::string payload)
{
    if (attempt.payloads.size() >= m_maxPayloads)
        return Added::Full;
    attempt.payloads.push_back(std::move(payload));
    return Added::Queued;
}

PendingStarts::Added PendingStarts::Add(const P2PID& peer, std::string payload, Clock::time_point deadline)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_attempts.find(peer.userId);
    if (found != m_attempts.end())
        return Queue(found->second, std::move(payload));
    Attempt& attempt = m_attempts[peer.userId];
    attempt.peer = peer;
    attempt.deadline = deadline;
    Queue(attempt, std::move(payload));
    return Added::NewAttempt;
}

PendingStarts::Added PendingStarts::AddIfWaiting(const P2PID& peer, const char* data, size_t size, bool& waiting)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    waiting = !m_attempts.empty();
    if (!waiting)
        return Added::Full;
    const auto found = m_attempts.find(peer.userId);
    waiting = found != m_attempts.end();
    return waiting ? Queue(found->second, std::string(data, size)) : Added::Full;
}

void PendingStarts::Take(const std::function<bool(const std::string&)>& linked, Clock::time_point now,
                         std::vector<Attempt>& linkedOut, std::vector<Attempt>& expiredOut)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_attempts.begin(); it != m_attempts.end();) {
        if (linked(it->first))
            linkedOut.push_back(std::move(it->second));
        else if (it->second.deadline <= now)
            expiredOut.push_back(std::move(it->second));
        else {
            ++it;
            continue;
        }
        it = m_attempts.erase(it);
    }
}

PendingStarts::Clock::time_point PendingStarts::NextDeadline() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point next = Clock::time_point::max();
    for (const auto& entry : m_attempts)
        next = std::min(next, entry.second.deadline);
    return next;
}

void PendingStarts::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_attempts.clear();
}

} // namespace P2P
} // namespace HV
