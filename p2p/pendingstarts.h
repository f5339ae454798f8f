#pragma once

// Sessions this side asked for and is waiting on: one attempt per peer, however often the host
// sends, with the payloads that wait for the link in a bounded queue of their own.

#include "p2ptypes.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace HV {
namespace P2P {

class PendingStarts
{
public:
    using Clock = std::chrono::steady_clock;
    enum class Added { NewAttempt, Queued, Full };
    struct Attempt
    {
        P2PID peer;  // as the first send named it
        std::deque<std::string> payloads;
        Clock::time_point deadline;
    };

    explicit PendingStarts(size_t maxPayloads) : m_maxPayloads(maxPayloads) {}

    // Queues the payload for the peer; begins an attempt ending at deadline when none runs.
    Added Add(const P2PID& peer, std::string payload, Clock::time_point deadline);
    // Queues a copy of the payload only when an attempt for the peer runs (keeping the order of
    // sends); nothing is copied when none runs, the common case of every send on a link.
    Added AddIfWaiting(const P2PID& peer, const char* data, size_t size, bool& waiting);
    // Takes out the attempts whose peer linked and those whose time ran out.
    void Take(const std::function<bool(const std::string& userId)>& linked, Clock::time_point now,
              std::vector<Attempt>& linkedOut, std::vector<Attempt>& expiredOut);
    // The earliest deadline, or max() when nothing waits.
    Clock::time_point NextDeadline() const;
    void Clear();

private:
    Added Queue(Attempt& attempt, std::string payload);

    const size_t m_maxPayloads;
    mutable std::mutex m_mutex;
    std::map<std::string, Attempt> m_attempts;
};

} // namespace P2P
} // namespace HV
