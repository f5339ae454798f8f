#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VexCore {

// Streaming SHA-256, the hash a version's meta document gives for payloads and results
// (lower-case hexadecimal). Fed while files are written, so nothing is read twice.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void reset();
    void update(const void* data, size_t size);
    std::string hexDigest(); // ends the digest; call reset() to reuse

    // Hash of a whole file; an empty text when it cannot be read.
    static std::string ofFile(const std::string& path, int64_t* size = nullptr);
    // Case-insensitive comparison of two hexadecimal texts; an empty expectation never matches.
    static bool sameHex(const std::string& a, const std::string& b);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace VexCore
