#pragma once

#include "vex/inflater.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace LibVex {

// gzip stream routines (windowBits 31) over plain file descriptors; results as Inflater's.
class ZlibInterface
{
public:
    static constexpr int kWriteFailed = Inflater::kWriteFailed;
    // A payload held in memory that differs from its record's hash (told as a download error).
    static constexpr int kPayloadDamaged = 5;
    using Outcome = Inflater::Outcome;

    ZlibInterface();
    virtual ~ZlibInterface();

    void Initialize();
    int Deflate(const std::string& input, const std::string& output, int level = -1);
    // limit < 0: no limit on the output.
    int Inflate(const std::string& input, const std::string& output, Outcome* outcome = nullptr, int64_t limit = -1);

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
