#include "filereaper.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace LibVex {

FileReaper::~FileReaper() { Stop(); }

void FileReaper::Start(int threads)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return;
    m_running = true;
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Run(); });
}

void FileReaper::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_ready.notify_all();
    for (std::thread& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const int fd : m_waiting)
        ::close(fd);
    m_waiting.clear();
}

int FileReaper::Hold(const std::string& path) const
{
    // A path reference is enough to keep the file; nothing is read, and a link is not followed.
    return ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

void FileReaper::Release(int held)
{
    if (held < 0)
        return;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        queued = m_running && m_waiting.size() < kMaxWaiting;
        if (queued)
            m_waiting.push_back(held);
    }
    if (queued)
        m_ready.notify_one(); // outside the lock: the reaper it wakes does not wait for it at once
    else
        ::close(held);
}

int FileReaper::Unlink(const std::string& path)
{
    const int held = Hold(path);
    const int result = ::unlink(path.c_str());
    const int error = errno;
    Release(held);
    errno = error;
    return result;
}

void FileReaper::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_ready.wait(lock, [this] { return !m_running || !m_waiting.empty(); });
        if (m_waiting.empty())
            return; // stopped, and nothing left
        const int fd = m_waiting.front();
        m_waiting.pop_front();
        lock.unlock();
        ::close(fd);
        lock.lock();
    }
}

} // namespace LibVex
