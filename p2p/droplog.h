#pragma once

// Counts datagrams the engine refuses and logs them as one line a second at most, so that a
// flood neither fills the log nor slows the thread that drops it.

#include <atomic>
#include <cstdint>

namespace HV {
namespace P2P {

class DropLog
{
public:
    // Counts one dropped datagram; writes the line when a second passed since the last one.
    void Drop(const char* reason);
    std::uint64_t Total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> m_total{0};
    std::atomic<std::uint64_t> m_sinceLine{0};
    std::atomic<std::int64_t> m_lastLineMs{0};
};

} // namespace P2P
} // namespace HV
