#include "droplog.h"

#include "logger.h"

#include <chrono>

namespace HV {
namespace P2P {

void DropLog::Drop(const char* reason)
{
    m_total.fetch_add(1, std::memory_order_relaxed);
    m_sinceLine.fetch_add(1, std::memory_order_relaxed);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    std::int64_t last = m_lastLineMs.load(std::memory_order_relaxed);
    if (now - last < 1000 || !m_lastLineMs.compare_exchange_strong(last, now))
        return;
    const std::uint64_t count = m_sinceLine.exchange(0);
    hvf::Logger::GetInstance().Error(
        hvf::FormatText("dropped %llu datagrams (last: %s)", static_cast<unsigned long long>(count), reason));
}

} // namespace P2P
} // namespace HV
