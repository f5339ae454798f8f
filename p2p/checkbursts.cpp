#include "checkbursts.h"

#include <algorithm>

namespace HV {
namespace P2P {

void CheckBursts::Start(const std::string& peerId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bursts[peerId] = Burst{0, Clock::now()};
}

void CheckBursts::Cancel(const std::string& peerId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bursts.erase(peerId);
}

void CheckBursts::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bursts.clear();
}

std::vector<std::pair<std::string, int>> CheckBursts::TakeDue(Clock::time_point now, Clock::time_point& next)
{
    std::vector<std::pair<std::string, int>> due;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_bursts.begin(); it != m_bursts.end();) {
        if (it->second.next <= now) {
            due.emplace_back(it->first, it->second.sent++);
            it->second.next = now + m_gap;
        }
        next = std::min(next, it->second.next);
        it = it->second.sent >= m_checks ? m_bursts.erase(it) : std::next(it);
    }
    return due;
}

} // namespace P2P
} // namespace HV
