#pragma once

#include "vex/pagebuffer.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace LibVex {

// The memory that payloads held in memory may take at once (each payload and its inflated
// file together), so the engine's memory stays flat whatever the size of the game. Buffers
// handed back are kept for the next files while the budget has room, so their pages are
// faulted in once, not once per file; what is kept counts against the budget and goes back
// to the system whenever a lease needs the room.
class MemoryBudget
{
public:
    // Room taken from the budget, given back when the lease goes.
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
    // The capacity a buffer of bytes is made with (a few sizes, so buffers can be reused).
    static size_t Rounded(size_t bytes);
    // Room for buffers of these sizes, or an empty lease when there is none (room larger than
    // the total never is).
    Lease TryAcquire(const std::vector<size_t>& buffers);
    // A buffer of at least bytes for the holder of a lease that counted it. A kept buffer up
    // to twice the size is taken rather than new pages mapped (files come largest first, so
    // the exact size is seldom kept); the lease then counts its whole capacity.
    PageBuffer Take(size_t bytes, Lease& lease);
    // Keeps buffer for reuse while the budget has room for it; else its pages go back.
    void GiveBack(PageBuffer buffer);

private:
    void Release(int64_t bytes);

    const int64_t m_total;
    std::mutex m_mutex;
    int64_t m_free; // neither leased nor kept
    std::vector<PageBuffer> m_kept;
};

} // namespace LibVex
