#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LibVex {

// Reads the installed files the road's diffs apply to into the page cache, in the order the
// diffs are fetched, from the moment the plan is known. Warm, a diff is applied in a fraction
// of the time its base takes to come from a cold disk, and the plan and the first transfers
// leave the disk idle; reading ahead of them keeps it busy. Each thread asks for one chunk at a
// time, so the disk never holds a long queue of them before the server's reads of the diffs
// (whole files at once, or fewer threads, left the transfers waiting longer). Only the page
// cache changes: nothing is read into the process and nothing is written.
class BaseReader
{
public:
    static constexpr int kThreads = 8;
    static constexpr long kChunk = 512 << 10;

    BaseReader() = default;
    ~BaseReader(); // stops and joins
    BaseReader(const BaseReader&) = delete;
    BaseReader& operator=(const BaseReader&) = delete;

    // Reads the files on threads of its own; returns at once. A file that is missing, a link or
    // no regular file is passed over. abort, when set, ends the reading early.
    void Start(std::vector<std::string> paths, const std::atomic<bool>* abort);
    void Stop();
    // Files read so far (passed over ones count too).
    size_t Done() const { return m_done.load(); }

private:
    void Run();
    bool Ending() const;

    std::vector<std::string> m_paths;
    std::atomic<size_t> m_next{0};
    std::atomic<size_t> m_done{0};
    std::atomic<bool> m_stop{false};
    const std::atomic<bool>* m_abort = nullptr;
    std::vector<std::thread> m_threads;
};

} // namespace LibVex
