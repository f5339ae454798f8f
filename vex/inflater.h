#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "vex/filedescriptor.h"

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

    // Each writes into out, an empty file opened for writing, and leaves it open. scratch (at
    // least limit bytes) takes the inflated file before it is written.
    int InflateMemory(const unsigned char* payload, size_t size, int64_t limit, unsigned char* scratch, size_t room,
                      const FileDescriptor& out, Outcome* outcome);
    // Streaming zlib over a payload in memory, for when no room is left to inflate it whole.
    int InflateBuffer(const unsigned char* payload, size_t size, const FileDescriptor& out, int64_t limit,
                      Outcome* outcome);
    // limit < 0: no limit.
    int InflateFile(const std::string& input, const FileDescriptor& out, int64_t limit, Outcome* outcome);
    // The same into a file of that name, emptied on opening (so a longer old file leaves nothing
    // behind) and closed.
    int InflateFile(const std::string& input, const std::string& output, int64_t limit, Outcome* outcome);
    // Opens output for the above without following a link; invalid with errno set on failure.
    static FileDescriptor OpenOutput(const std::string& output);
    // The result for an output that could not be opened (errno as the open left it).
    static int OpenFailed(Outcome* outcome);

private:
    bool Cancelled() const { return m_cancelled && m_cancelled(); }
    // read(buffer, room) gives the next input bytes (0 at its end, < 0 on an error).
    int Stream(const std::function<ssize_t(unsigned char*, size_t)>& read, const unsigned char* whole, size_t size,
               const FileDescriptor& out, int64_t limit, Outcome* outcome);

    std::function<bool()> m_cancelled;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> m_decompressor;
    std::vector<unsigned char> m_in;
    std::vector<unsigned char> m_out;
};

} // namespace LibVex
