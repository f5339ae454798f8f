#pragma once

#include <QString>

#include <cstddef>

namespace quarn::os {

// A named block of memory shared with other processes of the same user (POSIX shared memory,
// so they open it by the same name, e.g. "/HVZUSharedUserData"). Created for the owner alone
// (mode 0600) and zero-filled; when the name exists already, the existing block is opened,
// provided it belongs to our user. The creator removes the name when it goes; an opener only
// lets go of its mapping.
class SharedMemory
{
public:
    // `name` is one path component with a leading '/' (added when missing).
    SharedMemory(const QString& name, std::size_t size);
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    bool isValid() const { return m_data != nullptr; }
    bool isCreator() const { return m_creator; }
    void* data() const { return m_data; }
    std::size_t size() const { return m_data ? m_size : 0; }
    QString name() const { return m_name; }

private:
    bool attach();

    QString m_name;
    std::size_t m_size;
    void* m_data = nullptr;
    bool m_creator = false;
};

} // namespace quarn::os
