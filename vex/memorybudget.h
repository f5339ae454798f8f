#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <iterator>
#include <mutex>

namespace LibVex {

// The memory that payloads held in memory and their inflated files may take at once, so the
// engine's memory stays flat whatever the size of the game. It is one mapping, made when first
// needed and carved into blocks: nothing is mapped or unmapped while files go through (an
// unmapping stops every thread of the process that faults meanwhile), and pages once touched
// stay for the next files until the run ends. Payloads take their blocks from one half, the
// files inflated from them from the other: the decoders always find room to inflate into while
// the downloads hold theirs, and a payload waiting for its decoder never splits the stretch a
// large file is inflated into.
class MemoryBudget
{
public:
    enum class Use { Payload, Output };

    // A piece of the budget's memory, back to the budget when it goes.
    class Block
    {
    public:
        Block() = default;
        ~Block() { release(); }
        Block(Block&& other) noexcept;
        Block& operator=(Block&& other) noexcept;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        explicit operator bool() const { return m_budget != nullptr; }

        unsigned char* data() const { return m_data; }
        size_t size() const { return m_size; }
        size_t capacity() const { return m_capacity; }
        // False, and nothing appended, when the bytes do not fit.
        bool append(const void* bytes, size_t count);
        void clear() { m_size = 0; }
        // Marks the first size bytes as filled (at most the capacity).
        void resize(size_t size) { m_size = size < m_capacity ? size : m_capacity; }

    private:
        friend class MemoryBudget;
        Block(MemoryBudget* budget, unsigned char* data, size_t offset, size_t capacity, Use use)
            : m_budget(budget), m_data(data), m_offset(offset), m_capacity(capacity), m_use(use)
        {
        }
        void release();

        MemoryBudget* m_budget = nullptr;
        unsigned char* m_data = nullptr;
        size_t m_offset = 0;
        size_t m_size = 0;
        size_t m_capacity = 0;
        Use m_use = Use::Output;
    };

    // Blocks are multiples of this.
    static constexpr size_t kUnit = 64 * 1024;

    explicit MemoryBudget(int64_t total);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    int64_t Total() const { return static_cast<int64_t>(m_total); }
    // A block of at least bytes from the half for use, or an empty one when no free stretch
    // there is that large. Never waits.
    Block TryTake(size_t bytes, Use use);
    // The same, waiting up to wait for blocks to come back. Blocks of outputs are held only
    // while a file is inflated and written, so a decoder that waits a little for one spends
    // less than streaming through zlib would.
    Block Take(size_t bytes, Use use, std::chrono::milliseconds wait);
    // Hands the pages back to the system when no block is out (the end of a run); the next
    // block maps them again.
    void Trim();
    // Bytes in blocks now (for tests).
    size_t Taken() const;

private:
    struct Half
    {
        std::map<size_t, size_t> free; // offset to length of each free stretch, neighbours joined
        size_t size = 0;
        size_t taken = 0;
    };
    Half& HalfFor(Use use) { return use == Use::Payload ? m_payloads : m_outputs; }
    Block TakeLocked(size_t capacity, Use use);
    void Give(size_t offset, size_t capacity, Use use);
    bool Map();

    const size_t m_total;
    mutable std::mutex m_mutex;
    unsigned char* m_base = nullptr; // the mapping, aligned for large pages
    void* m_mapping = nullptr;
    size_t m_mappingSize = 0;
    Half m_payloads;
    Half m_outputs;
};

} // namespace LibVex
