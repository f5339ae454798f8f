#include "memorybudget.h"

#include <cstring>
#include <sys/mman.h>
#include <thread>
#include <utility>

namespace LibVex {

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

size_t roundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

} // namespace

MemoryBudget::Block::Block(Block&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_data(std::exchange(other.m_data, nullptr)),
      m_offset(std::exchange(other.m_offset, 0)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_use(other.m_use)
{
}

MemoryBudget::Block& MemoryBudget::Block::operator=(Block&& other) noexcept
{
    if (this != &other) {
        release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_data = std::exchange(other.m_data, nullptr);
        m_offset = std::exchange(other.m_offset, 0);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_use = other.m_use;
    }
    return *this;
}

bool MemoryBudget::Block::append(const void* bytes, size_t count)
{
    if (!m_data || count > m_capacity - m_size)
        return count == 0;
    std::memcpy(m_data + m_size, bytes, count);
    m_size += count;
    return true;
}

void MemoryBudget::Block::release()
{
    if (m_budget)
        m_budget->Give(m_offset, m_capacity, m_use);
    m_budget = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

MemoryBudget::MemoryBudget(int64_t total) : m_total(total > 0 ? roundUp(static_cast<size_t>(total), 2 * kUnit) : 0)
{
    m_payloads.size = m_total / 2;
    m_outputs.size = m_total - m_payloads.size;
    if (m_payloads.size > 0)
        m_payloads.free.emplace(0, m_payloads.size);
    if (m_outputs.size > 0)
        m_outputs.free.emplace(m_payloads.size, m_outputs.size);
}

MemoryBudget::~MemoryBudget()
{
    if (m_mapping)
        ::munmap(m_mapping, m_mappingSize);
}

bool MemoryBudget::Map()
{
    if (m_base)
        return true;
    // A little more than needed, so the blocks start on a large page: the whole budget then
    // faults in a few dozen times rather than once every 4 KiB.
    const size_t size = m_total + kLargePage;
    void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pages == MAP_FAILED)
        return false;
    m_mapping = pages;
    m_mappingSize = size;
    const auto address = reinterpret_cast<uintptr_t>(pages);
    m_base = reinterpret_cast<unsigned char*>(roundUp(address, kLargePage));
    ::madvise(m_base, m_total, MADV_HUGEPAGE);
    return true;
}

MemoryBudget::Block MemoryBudget::TryTake(size_t bytes, Use use)
{
    const size_t capacity = roundUp(bytes > 0 ? bytes : 1, kUnit);
    std::lock_guard<std::mutex> lock(m_mutex);
    return TakeLocked(capacity, use);
}

MemoryBudget::Block MemoryBudget::Take(size_t bytes, Use use, std::chrono::milliseconds wait)
{
    if (roundUp(bytes > 0 ? bytes : 1, kUnit) > HalfFor(use).size)
        return Block();
    // Looked at again every millisecond rather than woken by every block given back: a
    // decoder inflates for milliseconds, and a crowd of waiters woken at once would keep the
    // decoders that give their blocks back waiting for the lock.
    const auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
        Block block = TryTake(bytes, use);
        if (block || std::chrono::steady_clock::now() >= until)
            return block;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

MemoryBudget::Block MemoryBudget::TakeLocked(size_t capacity, Use use)
{
    Half& half = HalfFor(use);
    if (capacity > half.size - half.taken)
        return Block();
    // The smallest free stretch that holds it, so large stretches stay for large files.
    auto best = half.free.end();
    for (auto stretch = half.free.begin(); stretch != half.free.end(); ++stretch) {
        if (stretch->second >= capacity && (best == half.free.end() || stretch->second < best->second))
            best = stretch;
    }
    if (best == half.free.end() || !Map())
        return Block();
    const size_t offset = best->first;
    const size_t left = best->second - capacity;
    half.free.erase(best);
    if (left > 0)
        half.free.emplace(offset + capacity, left);
    half.taken += capacity;
    return Block(this, m_base + offset, offset, capacity, use);
}

void MemoryBudget::Give(size_t offset, size_t capacity, Use use)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Half& half = HalfFor(use);
        half.taken -= capacity;
        auto next = half.free.lower_bound(offset);
        if (next != half.free.end() && next->first == offset + capacity) {
            capacity += next->second;
            next = half.free.erase(next);
        }
        bool joined = false;
        if (next != half.free.begin()) {
            const auto before = std::prev(next);
            if (before->first + before->second == offset) {
                before->second += capacity;
                joined = true;
            }
        }
        if (!joined)
            half.free.emplace_hint(next, offset, capacity);
    }
}

void MemoryBudget::Trim()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_mapping || m_payloads.taken > 0 || m_outputs.taken > 0)
        return;
    ::munmap(m_mapping, m_mappingSize);
    m_mapping = nullptr;
    m_mappingSize = 0;
    m_base = nullptr;
}

size_t MemoryBudget::Taken() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_payloads.taken + m_outputs.taken;
}

} // namespace LibVex
