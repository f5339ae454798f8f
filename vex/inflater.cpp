#include "inflater.h"

#include "filedescriptor.h"

#include "platform/vexcore/sha256.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace LibVex {

namespace {

// zlib gains nothing from larger buffers; every decoder that streams keeps two of these.
constexpr size_t kStreamBuffer = 256 * 1024;
constexpr size_t kWritePiece = 256 * 1024;

} // namespace

FileDescriptor Inflater::OpenOutput(const std::string& output)
{
    // Work files are opened without following a link, so nothing planted in the work folder
    // can carry a write elsewhere.
    return FileDescriptor(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
}

int Inflater::OpenFailed(Outcome* outcome)
{
    const int error = errno;
    if (outcome)
        outcome->writeErrno = error;
    return error == ENOSPC || error == EDQUOT ? kWriteFailed : 1;
}

Inflater::Inflater() : m_decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor) {}

Inflater::~Inflater() = default;

int Inflater::InflateMemory(const unsigned char* payload, size_t size, int64_t limit, unsigned char* scratch,
                            size_t room, const FileDescriptor& file, Outcome* outcome)
{
    if (!m_decompressor || !payload || size == 0 || limit < 0)
        return Z_DATA_ERROR;
    // Inflated in memory, never past the record's size; a stream that is bad or too large
    // leaves no product behind.
    const auto wanted = static_cast<size_t>(limit);
    if (room < wanted || (wanted > 0 && !scratch))
        return Z_MEM_ERROR;
    unsigned char none = 0;
    unsigned char* out = scratch ? scratch : &none;
    size_t produced = 0;
    const libdeflate_result rc =
        libdeflate_gzip_decompress(m_decompressor.get(), payload, size, out, wanted, &produced);
    if (rc == LIBDEFLATE_INSUFFICIENT_SPACE)
        return kTooLarge;
    if (rc != LIBDEFLATE_SUCCESS)
        return Z_DATA_ERROR;
    // Hashed and written a piece at a time, each piece written while the hash has it in the
    // core's cache; a short write also keeps the call's time in the kernel short, where the
    // thread holds its core until the call ends.
    VexCore::Sha256 hash;
    for (size_t at = 0; at < produced; at += kWritePiece) {
        const size_t piece = std::min(kWritePiece, produced - at);
        hash.update(out + at, piece);
        int error = 0;
        if (!file.WriteAll(out + at, piece, error)) {
            if (outcome)
                outcome->writeErrno = error;
            return kWriteFailed;
        }
        if (Cancelled())
            return -1;
    }
    if (outcome) {
        outcome->outputSize = static_cast<int64_t>(produced);
        outcome->digest = hash.hexDigest();
    }
    return Z_OK;
}

int Inflater::InflateBuffer(const unsigned char* payload, size_t size, const FileDescriptor& out, int64_t limit,
                            Outcome* outcome)
{
    if (!payload || size == 0 || size > UINT32_MAX)
        return Z_DATA_ERROR;
    return Stream({}, payload, size, out, limit, outcome);
}

int Inflater::InflateFile(const std::string& input, const FileDescriptor& out, int64_t limit, Outcome* outcome)
{
    FileDescriptor in(::open(input.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!in.valid())
        return 1;
    posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    const int fd = in.get();
    return Stream([fd](unsigned char* buffer, size_t room) { return ::read(fd, buffer, room); }, nullptr, 0, out,
                  limit, outcome);
}

int Inflater::InflateFile(const std::string& input, const std::string& output, int64_t limit, Outcome* outcome)
{
    if (::access(input.c_str(), F_OK) != 0)
        return 1;
    FileDescriptor out = OpenOutput(output);
    if (!out.valid())
        return OpenFailed(outcome);
    const int result = InflateFile(input, out, limit, outcome);
    if (result == Z_OK && out.CloseChecked() != 0) {
        if (outcome)
            outcome->writeErrno = errno;
        return kWriteFailed;
    }
    return result;
}

int Inflater::Stream(const std::function<ssize_t(unsigned char*, size_t)>& read, const unsigned char* whole,
                     size_t size, const FileDescriptor& out, int64_t limit, Outcome* outcome)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    int rc = inflateInit2(&stream, 31);
    if (rc != Z_OK)
        return rc;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, &inflateEnd);
    if (!whole)
        m_in.resize(kStreamBuffer);
    m_out.resize(kStreamBuffer);

    VexCore::Sha256 hash;
    int64_t written = 0;
    int writeError = 0;
    bool given = false; // the whole input handed over (memory)
    rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (whole) {
            if (given)
                return Z_DATA_ERROR; // the input ended before the gzip stream did
            given = true;
            stream.next_in = const_cast<unsigned char*>(whole);
            stream.avail_in = static_cast<uInt>(size);
        } else {
            const ssize_t n = read(m_in.data(), m_in.size());
            if (n < 0)
                return Z_ERRNO;
            if (n == 0)
                return Z_DATA_ERROR; // the input ended before the gzip stream did
            stream.next_in = m_in.data();
            stream.avail_in = static_cast<uInt>(n);
        }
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
    if (outcome) {
        outcome->outputSize = written;
        outcome->digest = hash.hexDigest();
    }
    return Z_OK;
}

} // namespace LibVex
