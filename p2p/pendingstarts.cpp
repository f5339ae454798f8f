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

bool PendingStarts::Waiting(const std::string& userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_attempts.empty() && m_attempts.count(userId) > 0;
}

bool PendingStarts::WaitDrained(const std::string& userId, Clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_ended.wait_until(lock, deadline, [&] { return m_aborted || m_attempts.count(userId) == 0; })
           && !m_aborted;
}

void PendingStarts::Take(const std::function<bool(const std::string&)>& linked, Clock::time_point now,
                         std::vector<Attempt>& linkedOut, std::vector<Attempt>& expiredOut)
{
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_attempts.begin(); it != m_attempts.end();) {
            Attempt& attempt = it->second;
            if (attempt.draining || linked(it->first)) {
                attempt.draining = true;
                linkedOut.push_back(Attempt{attempt.peer, std::move(attempt.payloads), attempt.deadline, true});
                attempt.payloads.clear();
            } else if (attempt.deadline <= now) {
                expiredOut.push_back(std::move(attempt));
                it = m_attempts.erase(it);
                ended = true;
                continue;
            }
            ++it;
        }
    }
    if (ended)
        m_ended.notify_all();
}

bool PendingStarts::NextDrain(const std::string& userId, std::deque<std::string>& more)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_attempts.find(userId);
        if (it == m_attempts.end())
            return false;
        if (!it->second.payloads.empty()) {
            more.swap(it->second.payloads);
            it->second.payloads.clear();
            return true;
        }
        m_attempts.erase(it);
    }
    m_ended.notify_all();
    return false;
}

void PendingStarts::Cancel(const std::string& userId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_attempts.erase(userId) == 0)
            return;
    }
    m_ended.notify_all();
}

PendingStarts::Clock::time_point PendingStarts::NextDeadline() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point next = Clock::time_point::max();
    for (const auto& entry : m_attempts)
        if (!entry.second.draining)
            next = std::min(next, entry.second.deadline);
    return next;
}

void PendingStarts::Abort()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_aborted = true;
    }
    m_ended.notify_all();
}

void PendingStarts::Open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_aborted = false;
}

void PendingStarts::Clear()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_attempts.clear();
    }
    m_ended.notify_all();
}

} // namespace P2P
} // namespace HV
