#include "basereader.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LibVex {

namespace {

// Asks for the file a chunk at a time and waits for each chunk's last page: the kernel reads
// each chunk in one request, and the disk never holds more than a chunk per thread of ours
// ahead of the reads others wait for (the server's reads of the diffs among them).
void readIntoCache(const std::string& path, const std::atomic<bool>& stop)
{
    // Not blocking: a pipe planted in a base's place would otherwise hold the open for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        for (off_t at = 0; at < st.st_size && !stop.load(); at += BaseReader::kChunk) {
            const off_t length = std::min<off_t>(BaseReader::kChunk, st.st_size - at);
            posix_fadvise(fd, at, length, POSIX_FADV_WILLNEED);
            char last = 0;
            (void)::pread(fd, &last, 1, at + length - 1);
        }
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
        readIntoCache(m_paths[index], m_stop);
        m_done.fetch_add(1);
    }
}

} // namespace LibVex
