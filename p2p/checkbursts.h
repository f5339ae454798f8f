#pragma once

// The check bursts the session thread sends, one per peer at most: each a check every 10 ms
// until the whole burst went out.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace HV {
namespace P2P {

class CheckBursts
{
public:
    using Clock = std::chrono::steady_clock;

    CheckBursts(int checks, Clock::duration gap) : m_checks(checks), m_gap(gap) {}

    // Starts the peer's burst now, in place of one that runs.
    void Start(const std::string& peerId);
    void Cancel(const std::string& peerId);
    void Clear();
    // The checks due at now (peer, check number); next becomes the earliest next one when sooner.
    std::vector<std::pair<std::string, int>> TakeDue(Clock::time_point now, Clock::time_point& next);

private:
    struct Burst
    {
        int sent = 0;
        Clock::time_point next;
    };
    const int m_checks;
    const Clock::duration m_gap;
    std::mutex m_mutex;
    std::map<std::string, Burst> m_bursts;
};

} // namespace P2P
} // namespace HV
