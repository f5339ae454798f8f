#include "zlibinterface.h"

#include "vexlog.h"

#include "platform/vexcore/sha256.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace LibVex {

namespace {

constexpr size_t kBuffer = 1 << 20;

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int closeChecked()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const unsigned char* data, size_t size, int& error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

ZlibInterface::ZlibInterface() = default;
ZlibInterface::~ZlibInterface() = default;

void ZlibInterface::Initialize()
{
    const char* version = zlibVersion();
    if (version[0] != '1')
        VexLog::Error(__FILE__, __LINE__, "incompatible zlib version %s", version);
    else
        VexLog::Info("LibVex::ZlibInterface::Initialize", "zlib library load %s", version);
}

int ZlibInterface::Inflate(const std::string& input, const std::string& output, Outcome* outcome)
{
    Fd in(::open(input.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return 1;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    int rc = inflateInit2(&stream, 31);
    if (rc != Z_OK)
        return rc;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, &inflateEnd);
    // The output is emptied on opening, so a longer old file leaves nothing behind.
    Fd out(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid()) {
        if (outcome)
            outcome->writeErrno = errno;
        return errno == ENOSPC ? kWriteFailed : 1;
    }
    posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    std::vector<unsigned char> inBuffer(kBuffer);
    std::vector<unsigned char> outBuffer(kBuffer);
    VexCore::Sha256 hash;
    int64_t written = 0;
    int writeError = 0;
    rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const ssize_t n = ::read(in.get(), inBuffer.data(), inBuffer.size());
        if (n < 0)
            return Z_ERRNO;
        if (n == 0)
            return Z_DATA_ERROR; // the input ended before the gzip stream did
        stream.next_in = inBuffer.data();
        stream.avail_in = static_cast<uInt>(n);
        do {
            stream.next_out = outBuffer.data();
            stream.avail_out = static_cast<uInt>(outBuffer.size());
            rc = inflate(&stream, Z_NO_FLUSH);
            if (rc == Z_NEED_DICT)
                return Z_DATA_ERROR;
            if (rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
                return rc;
            const size_t produced = outBuffer.size() - stream.avail_out;
            if (produced > 0) {
                if (!writeAll(out.get(), outBuffer.data(), produced, writeError)) {
                    if (outcome)
                        outcome->writeErrno = writeError;
                    return kWriteFailed;
                }
                hash.update(outBuffer.data(), produced);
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
    if (out.closeChecked() != 0) {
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

int ZlibInterface::Deflate(const std::string& input, const std::string& output, int level)
{
    Fd in(::open(input.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return 1;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    int rc = deflateInit2(&stream, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        return rc;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, &deflateEnd);
    Fd out(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid())
        return 1;
    std::vector<unsigned char> inBuffer(kBuffer);
    std::vector<unsigned char> outBuffer(kBuffer);
    int writeError = 0;
    int flush = Z_NO_FLUSH;
#ifdef VEX_UPDATER_BUILD
    struct stat st {};
    const int64_t inputSize = ::fstat(in.get(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
    int64_t readSoFar = 0;
#endif
    do {
        const ssize_t n = ::read(in.get(), inBuffer.data(), inBuffer.size());
        if (n < 0)
            return Z_ERRNO;
#ifdef VEX_UPDATER_BUILD
        readSoFar += n;
        // An empty input is wholly read at once.
        const int64_t percent = inputSize > 0 ? readSoFar * 100 / inputSize : 100;
        VexLog::Info("LibVex::ZlibInterface::Deflate", "deflate zip : (%lld/%lld:%lld%%)",
                     static_cast<long long>(readSoFar), static_cast<long long>(inputSize),
                     static_cast<long long>(percent));
#endif
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = inBuffer.data();
        stream.avail_in = static_cast<uInt>(n);
        do {
            stream.next_out = outBuffer.data();
            stream.avail_out = static_cast<uInt>(outBuffer.size());
            rc = deflate(&stream, flush);
            if (rc == Z_STREAM_ERROR)
                return rc;
            const size_t produced = outBuffer.size() - stream.avail_out;
            if (produced > 0 && !writeAll(out.get(), outBuffer.data(), produced, writeError))
                return kWriteFailed;
            if (Cancelled())
                return -1;
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    return out.closeChecked() == 0 ? Z_OK : kWriteFailed;
}

} // namespace LibVex
