#include "pagebuffer.h"

#include <cstring>
#include <sys/mman.h>
#include <utility>

namespace LibVex {

PageBuffer::PageBuffer(size_t capacity) : m_capacity(capacity)
{
    if (capacity == 0)
        return;
    void* pages = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    m_data = pages == MAP_FAILED ? nullptr : static_cast<unsigned char*>(pages);
}

PageBuffer::~PageBuffer() { release(); }

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

bool PageBuffer::append(const void* bytes, size_t count)
{
    if (!m_data || count > m_capacity - m_size)
        return count == 0;
    std::memcpy(m_data + m_size, bytes, count);
    m_size += count;
    return true;
}

void PageBuffer::release()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

} // namespace LibVex
