#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace LibVex {

// The bytes that payloads held in memory may take at once (each payload and its inflated
// file together), so the engine's memory stays flat whatever the size of the game.
class MemoryBudget
{
public:
    // Bytes taken from the budget, given back when the lease goes.
    class Lease
    {
    public:
        Lease() = default;
        ~Lease();
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        explicit operator bool() const { return m_budget != nullptr; }

    private:
        friend class MemoryBudget;
        Lease(MemoryBudget* budget, int64_t bytes) : m_budget(budget), m_bytes(bytes) {}
        void release();

        MemoryBudget* m_budget = nullptr;
        int64_t m_bytes = 0;
    };

    explicit MemoryBudget(int64_t total) : m_total(total), m_free(total) {}

    int64_t Total() const { return m_total; }
    // Waits until bytes (at most the total) are free; an empty lease when ending() turns true.
    Lease Acquire(int64_t bytes, const std::function<bool()>& ending);

private:
    void Release(int64_t bytes);

    const int64_t m_total;
    std::mutex m_mutex;
    std::condition_variable m_freed;
    int64_t m_free;
};

} // namespace LibVex
