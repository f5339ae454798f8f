#pragma once

// Sessions this side asked for and is waiting on: one attempt per peer, however often the host
// sends, with the payloads that wait for the link in a bounded queue of their own. Once the peer
// linked, the attempt stays until its queue has drained, and a send to that peer waits until
// then, so that no payload overtakes the ones that waited.

#include "p2ptypes.h"

#include <chrono>
#include <condition_variable>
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
        bool draining = false;  // the peer linked: the payloads are on their way out
    };

    explicit PendingStarts(size_t maxPayloads) : m_maxPayloads(maxPayloads) {}

    // Queues the payload for the peer; begins an attempt ending at deadline when none runs.
    Added Add(const P2PID& peer, std::string payload, Clock::time_point deadline);
    // Whether an attempt for the peer runs (or drains); one look under the lock, the common case
    // of every send on a link.
    bool Waiting(const std::string& userId) const;
    // Waits until the peer's attempt has drained or ended; false when it is still there at
    // deadline or the engine stops meanwhile.
    bool WaitDrained(const std::string& userId, Clock::time_point deadline);
    // Takes out the payloads of the attempts whose peer linked (the attempts stay, draining) and
    // the attempts whose time ran out.
    void Take(const std::function<bool(const std::string& userId)>& linked, Clock::time_point now,
              std::vector<Attempt>& linkedOut, std::vector<Attempt>& expiredOut);
    // After a drain's payloads went out: takes those queued since into more (true), or ends the
    // attempt when none are left (false), which lets the waiting sends go.
    bool NextDrain(const std::string& userId, std::deque<std::string>& more);
    void Cancel(const std::string& userId);
    // The earliest deadline of the attempts still waiting for their link, or max().
    Clock::time_point NextDeadline() const;
    // The engine stops: every waiting send returns. Open lets sends wait again (the next start).
    void Abort();
    void Open();
    void Clear();

private:
    Added Queue(Attempt& attempt, std::string payload);

    const size_t m_maxPayloads;
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_aborted = false;
    std::map<std::string, Attempt> m_attempts;
};

} // namespace P2P
} // namespace HV
