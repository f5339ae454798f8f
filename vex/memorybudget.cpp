#include "memorybudget.h"

#include <algorithm>
#include <chrono>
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

MemoryBudget::Lease MemoryBudget::Acquire(int64_t bytes, const std::function<bool()>& ending)
{
    bytes = std::clamp<int64_t>(bytes, 0, m_total);
    std::unique_lock<std::mutex> lock(m_mutex);
    // The run's end is not signalled here, so look at it a few times a second.
    while (m_free < bytes) {
        if (ending())
            return Lease();
        m_freed.wait_for(lock, std::chrono::milliseconds(50));
    }
    if (ending())
        return Lease();
    m_free -= bytes;
    return Lease(this, bytes);
}

void MemoryBudget::Release(int64_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free += bytes;
    }
    m_freed.notify_all();
}

} // namespace LibVex
