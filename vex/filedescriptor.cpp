#include "filedescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace LibVex {

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool FileDescriptor::WriteAll(const void* data, size_t size, int& error) const
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, at, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int FileDescriptor::CloseChecked()
{
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc;
}

} // namespace LibVex
