#include "inflater.h"

#include "filedescriptor.h"

#include "platform/vexcore/sha256.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace LibVex {

namespace {

constexpr size_t kStreamBuffer = 512 * 1024;

// Work files are opened without following a link, so nothing planted in the work folder can
// carry a write elsewhere.
int openOutput(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
}

int openFailed(Inflater::Outcome* outcome)
{
    const int error = errno;
    if (outcome)
        outcome->writeErrno = error;
    return error == ENOSPC ? Inflater::kWriteFailed : 1;
}

} // namespace

Inflater::Inflater() : m_decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor) {}

Inflater::~Inflater() = default;

int Inflater::InflateMemory(const PageBuffer& payload, int64_t limit, PageBuffer& scratch, const std::string& output,
                            Outcome* outcome)
{
    if (!m_decompressor || payload.size() == 0 || limit < 0)
        return Z_DATA_ERROR;
    // Inflated in memory, never past the record's size; a stream that is bad or too large
    // leaves no product behind.
    const size_t room = static_cast<size_t>(limit);
    if (!scratch.valid() || scratch.capacity() < room || (room > 0 && !scratch.data()))
        return Z_MEM_ERROR;
    unsigned char none = 0;
    unsigned char* out = scratch.data() ? scratch.data() : &none;
    size_t produced = 0;
    const libdeflate_result rc =
        libdeflate_gzip_decompress(m_decompressor.get(), payload.data(), payload.size(), out, room, &produced);
    if (rc == LIBDEFLATE_INSUFFICIENT_SPACE)
        return kTooLarge;
    if (rc != LIBDEFLATE_SUCCESS)
        return Z_DATA_ERROR;
    VexCore::Sha256 hash;
    hash.update(out, produced);
    FileDescriptor file(openOutput(output));
    if (!file.valid())
        return openFailed(outcome);
    int error = 0;
    if (!file.WriteAll(out, produced, error)) {
        if (outcome)
            outcome->writeErrno = error;
        return kWriteFailed;
    }
    if (Cancelled())
        return -1;
    if (file.CloseChecked() != 0) {
        if (outcome)
            outcome->writeErrno = errno;
        return kWriteFailed;
    }
    if (outcome) {
        outcome->outputSize = static_cast<int64_t>(produced);
        outcome->digest = hash.hexDigest();
    }
    return Z_OK;
}

int Inflater::InflateFile(const std::string& input, const std::string& output, int64_t limit, Outcome* outcome)
{
    FileDescriptor in(::open(input.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!in.valid())
        return 1;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    int rc = inflateInit2(&stream, 31);
    if (rc != Z_OK)
        return rc;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, &inflateEnd);
    FileDescriptor out(openOutput(output));
    if (!out.valid())
        return openFailed(outcome);
    posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    m_in.resize(kStreamBuffer);
    m_out.resize(kStreamBuffer);

    VexCore::Sha256 hash;
    int64_t written = 0;
    int writeError = 0;
    rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const ssize_t n = ::read(in.get(), m_in.data(), m_in.size());
        if (n < 0)
            return Z_ERRNO;
        if (n == 0)
            return Z_DATA_ERROR; // the input ended before the gzip stream did
        stream.next_in = m_in.data();
        stream.avail_in = static_cast<uInt>(n);
        do {
            stream.next_out = m_out.data();
            stream.avail_out = static_cast<uInt>(m_out.size());
            rc = inflate(&stream, Z_NO_FLUSH);
            if (rc == Z_NEED_DICT)
                return Z_DATA_ERROR;
            if (rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
                return rc;
            const size_t produced = m_out.size() - stream.avail_out;
            if (limit >= 0 && static_cast<int64_t>(produced) > limit - written)
                return kTooLarge;
            if (produced > 0) {
                if (!out.WriteAll(m_out.data(), produced, writeError)) {
                    if (outcome)
                        outcome->writeErrno = writeError;
                    return kWriteFailed;
                }
                hash.update(m_out.data(), produced);
                written += static_cast<int64_t>(produced);
            }
            if (Cancelled())
                return -1;
            if (rc == Z_BUF_ERROR) {
                if (stream.avail_in > 0)
                    return Z_DATA_ERROR; // no progress although input is left
                break;
            }
        } while (rc != Z_STREAM_END && (stream.avail_out == 0 || stream.avail_in > 0));
    }
    if (out.CloseChecked() != 0) {
        if (outcome)
            outcome->writeErrno = errno;
        return kWriteFailed;
    }
    if (outcome) {
        outcome->outputSize = written;
        outcome->digest = hash.hexDigest();
    }
    return Z_OK;
}

} // namespace LibVex
