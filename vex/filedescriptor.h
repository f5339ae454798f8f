#pragma once

#include <cstddef>

namespace LibVex {

// An open file descriptor, closed when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Writes every byte (again after EINTR); false with the errno in error.
    bool WriteAll(const void* data, size_t size, int& error) const;
    // Closes now, so that a late write error shows; 0 or -1 with errno set.
    int CloseChecked();

private:
    int m_fd;
};

} // namespace LibVex
