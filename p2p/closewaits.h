#pragma once

// Closes this side asked for, each waiting for the peer's answer: the session is gone from the
// peer table at once (a new start need not wait), and the answer is told to the host when it
// comes. A close nobody answers is forgotten at its deadline.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace HV {
namespace P2P {

class CloseWaits
{
public:
    using Clock = std::chrono::steady_clock;

    void Await(const std::string& userId, Clock::time_point deadline);
    // True when a close to the peer was waiting: this is its answer.
    bool Take(const std::string& userId);
    void Expire(Clock::time_point now);
    bool Empty() const;
    // Waits until every close was answered or the time is up; returns the peers still silent.
    std::vector<std::string> WaitAnswered(Clock::duration timeout);
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    std::map<std::string, Clock::time_point> m_waits;
};

} // namespace P2P
} // namespace HV
