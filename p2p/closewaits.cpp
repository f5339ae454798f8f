#include "closewaits.h"

namespace HV {
namespace P2P {

void CloseWaits::Await(const std::string& userId, Clock::time_point deadline)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waits[userId] = deadline;
}

bool CloseWaits::Take(const std::string& userId)
{
    bool waited = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        waited = m_waits.erase(userId) > 0;
    }
    if (waited)
        m_answered.notify_all();
    return waited;
}

void CloseWaits::Expire(Clock::time_point now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_waits.begin(); it != m_waits.end();)
        it = it->second <= now ? m_waits.erase(it) : std::next(it);
}

bool CloseWaits::Empty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waits.empty();
}

std::vector<std::string> CloseWaits::WaitAnswered(Clock::duration timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_answered.wait_for(lock, timeout, [this] { return m_waits.empty(); });
    std::vector<std::string> silent;
    for (const auto& wait : m_waits)
        silent.push_back(wait.first);
    return silent;
}

void CloseWaits::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waits.clear();
}

} // namespace P2P
} // namespace HV
