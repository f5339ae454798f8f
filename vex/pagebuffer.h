#pragma once

#include <cstddef>

namespace LibVex {

// A buffer of fixed capacity in its own anonymous pages, handed back to the system the moment
// it goes, so payloads held in memory never linger in the allocator's free lists.
class PageBuffer
{
public:
    PageBuffer() = default;
    explicit PageBuffer(size_t capacity);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    // False when the pages could not be had (a zero capacity is always fine).
    bool valid() const { return m_capacity == 0 || m_data != nullptr; }
    unsigned char* data() const { return m_data; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    // False, and nothing appended, when the bytes do not fit.
    bool append(const void* bytes, size_t count);
    void clear() { m_size = 0; }

private:
    void release();

    unsigned char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace LibVex
