#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace LibVex {

// gzip stream routines (windowBits 31, 1 MiB buffers) over plain file descriptors.
// Results: 0 success, 1 a file cannot be opened, a zlib code on stream errors (a stream that
// ends early is Z_DATA_ERROR), 3 the output could not be written, -1 the running flag was cleared.
class ZlibInterface
{
public:
    static constexpr int kWriteFailed = 3;

    struct Outcome
    {
        int64_t outputSize = 0;
        int writeErrno = 0;   // errno of a failed write (ENOSPC: disk full)
        std::string digest;   // SHA-256 of what was written
    };

    ZlibInterface();
    virtual ~ZlibInterface();

    void Initialize();
    int Deflate(const std::string& input, const std::string& output, int level = -1);
    int Inflate(const std::string& input, const std::string& output, Outcome* outcome = nullptr);

    // Set by the owner's stop; long files end early with -1.
    void SetRunning(bool running) { m_running.store(running); }
    // Also stop when this flag is raised (the run's abort flag).
    void SetAbortFlag(const std::atomic<bool>* abort) { m_abort = abort; }

protected:
    bool Cancelled() const { return !m_running.load() || (m_abort && m_abort->load()); }

private:
    std::atomic<bool> m_running{true};
    const std::atomic<bool>* m_abort = nullptr;
};

} // namespace LibVex
