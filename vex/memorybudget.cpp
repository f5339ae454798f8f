#include "memorybudget.h"

#include <algorithm>
#include <utility>

namespace LibVex {

MemoryBudget::Lease::~Lease() { release(); }

MemoryBudget::Lease::Lease(Lease&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

MemoryBudget::Lease& MemoryBudget::Lease::operator=(Lease&& other) noexcept
{
    if (this != &other) {
        release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

void MemoryBudget::Lease::release()
{
    if (m_budget)
        m_budget->Release(m_bytes);
    m_budget = nullptr;
    m_bytes = 0;
}

size_t MemoryBudget::Rounded(size_t bytes)
{
    // 64 KiB at least, then steps of a quarter of a power of two: at most a fifth is wasted.
    size_t step = 64 * 1024;
    if (bytes <= step)
        return step;
    while (step * 2 < bytes)
        step *= 2;
    const size_t quarter = step / 4;
    return (bytes + quarter - 1) / quarter * quarter;
}

MemoryBudget::Lease MemoryBudget::TryAcquire(const std::vector<size_t>& buffers)
{
    int64_t bytes = 0;
    for (const size_t size : buffers)
        bytes += static_cast<int64_t>(Rounded(size));
    if (bytes > m_total)
        return Lease();
    std::vector<PageBuffer> dropped; // unmapped outside the lock
    std::lock_guard<std::mutex> lock(m_mutex);
    while (m_free < bytes && !m_kept.empty()) {
        m_free += static_cast<int64_t>(m_kept.back().capacity());
        dropped.push_back(std::move(m_kept.back()));
        m_kept.pop_back();
    }
    if (m_free < bytes)
        return Lease();
    m_free -= bytes;
    return Lease(this, bytes);
}

PageBuffer MemoryBudget::Take(size_t bytes, Lease& lease)
{
    const size_t capacity = Rounded(bytes);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Mapping and unmapping pages stops every thread of the process that faults meanwhile;
        // the smallest kept buffer that fits, up to twice the size, is taken instead.
        auto best = m_kept.end();
        for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
            const size_t size = kept->capacity();
            if (size >= capacity && size / 2 < capacity && (best == m_kept.end() || size < best->capacity()))
                best = kept;
        }
        if (best != m_kept.end() && lease.m_budget == this) {
            PageBuffer buffer = std::move(*best);
            m_kept.erase(best);
            // The lease counted capacity; it now counts the buffer's whole size, which stays
            // taken from the budget as it was while kept.
            const auto extra = static_cast<int64_t>(buffer.capacity() - capacity);
            m_free += static_cast<int64_t>(buffer.capacity()) - extra;
            lease.m_bytes += extra;
            buffer.clear();
            return buffer;
        }
    }
    return PageBuffer(capacity);
}

void MemoryBudget::GiveBack(PageBuffer buffer)
{
    if (!buffer.valid() || buffer.capacity() == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto capacity = static_cast<int64_t>(buffer.capacity());
        if (m_free >= capacity) {
            m_free -= capacity;
            m_kept.push_back(std::move(buffer));
            return;
        }
    }
}

void MemoryBudget::Release(int64_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_free += bytes;
}

} // namespace LibVex
