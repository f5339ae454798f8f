#pragma once

#include <string>

namespace LibVex {

// An exclusive lock on an install root for the length of one run, so that two runs (two
// clients, or a client and a tool) never share a work folder. It is the kernel's lock on the
// root folder itself: nothing is written for it, and it goes with the process however it ends.
class RootLock
{
public:
    RootLock() = default;
    ~RootLock();
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;

    // Takes the lock without waiting. False with error EWOULDBLOCK when another run holds it,
    // or with the errno of opening the root.
    bool Take(const std::string& root, int& error);
    void Release();

private:
    int m_fd = -1;
};

} // namespace LibVex
