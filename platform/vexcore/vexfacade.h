#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace VexCore {

// What a decoded file must be; an unset size or an empty hash is not checked.
struct DecodeExpectation
{
    int64_t size = -1;
    std::string sha256Hex;
};

enum class DecodeResult {
    Ok = 0,
    DiffUnreadable,  // the diff file cannot be opened or read
    BaseUnreadable,  // the base file cannot be opened or mapped
    OutputFailed,    // the output cannot be created or written
    DiskFull,        // no room for the output
    Corrupt,         // the diff is not a frame made against this base
    SizeMismatch,    // the decoded size differs from the expectation
    HashMismatch,    // the decoded content differs from the expectation
    Aborted          // the caller's abort flag was raised
};

const char* decodeResultText(DecodeResult result);

// The binary diff codec of the engine: a diff is one zstd frame compressed with the base file
// as its prefix (what "zstd --patch-from=base" makes). The base is mapped, not read, and the
// output is decoded straight into a mapped output file, so memory stays flat whatever the size.
class VexFacade
{
public:
    // Applies diff to base and writes out (replaced when present). On any failure out is removed.
    static DecodeResult Decode(const std::string& diff, const std::string& base, const std::string& out,
                               const DecodeExpectation& expect = DecodeExpectation(),
                               const std::atomic<bool>* abort = nullptr);

    // Makes the diff that turns base into target; true on success. For packing tools.
    static bool Encode(const std::string& base, const std::string& target, const std::string& diff,
                       int level = 19);
};

} // namespace VexCore
