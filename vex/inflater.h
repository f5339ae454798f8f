#pragma once

#include "vex/pagebuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct libdeflate_decompressor;

namespace LibVex {

// Inflates gzip payloads for one worker with what it made once: a payload held in memory goes
// through libdeflate in one call, a payload in the work folder through streaming zlib. Either
// stops as soon as the output passes its limit (the record's size), so a small payload that
// would inflate to gigabytes costs no more than its record promised.
// Results: 0 success, 1 a file cannot be opened, a zlib code on stream errors (a stream that
// ends early is Z_DATA_ERROR), 3 the output could not be written, 4 the output passed its
// limit, -1 cancelled.
class Inflater
{
public:
    static constexpr int kWriteFailed = 3;
    static constexpr int kTooLarge = 4;

    struct Outcome
    {
        int64_t outputSize = 0;
        int writeErrno = 0;   // errno of a failed write (ENOSPC: disk full)
        std::string digest;   // SHA-256 of what was written
    };

    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Asked between blocks; true ends the work with -1.
    void SetCancel(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

    // The output is emptied on opening, so a longer old file leaves nothing behind. scratch
    // (at least limit bytes) takes the inflated file before it is written.
    int InflateMemory(const PageBuffer& payload, int64_t limit, PageBuffer& scratch, const std::string& output,
                      Outcome* outcome);
    // limit < 0: no limit.
    int InflateFile(const std::string& input, const std::string& output, int64_t limit, Outcome* outcome);

private:
    bool Cancelled() const { return m_cancelled && m_cancelled(); }

    std::function<bool()> m_cancelled;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> m_decompressor;
    std::vector<unsigned char> m_in;
    std::vector<unsigned char> m_out;
};

} // namespace LibVex
