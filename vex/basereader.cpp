#include "basereader.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LibVex {

namespace {

// Asks for the whole file and waits for its last page: the kernel reads it in large requests,
// and the thread goes on to the next file only once this one is in.
void readIntoCache(const std::string& path)
{
    // Not blocking: a pipe planted in a base's place would otherwise hold the open for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
        char last = 0;
        (void)::pread(fd, &last, 1, st.st_size - 1);
    }
    ::close(fd);
}

} // namespace

BaseReader::~BaseReader() { Stop(); }

void BaseReader::Start(std::vector<std::string> paths, const std::atomic<bool>* abort)
{
    Stop();
    m_paths = std::move(paths);
    m_next.store(0);
    m_done.store(0);
    m_stop.store(false);
    m_abort = abort;
    const size_t threads = std::min<size_t>(kThreads, m_paths.size());
    for (size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Run(); });
}

void BaseReader::Stop()
{
    m_stop.store(true);
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

bool BaseReader::Ending() const { return m_stop.load() || (m_abort && m_abort->load()); }

void BaseReader::Run()
{
    while (!Ending()) {
        const size_t index = m_next.fetch_add(1);
        if (index >= m_paths.size())
            return;
        readIntoCache(m_paths[index]);
        m_done.fetch_add(1);
    }
}

} // namespace LibVex
