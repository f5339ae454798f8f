#include "vexfacade.h"

#include "sha256.h"

// The stable-output decoding mode and the window limits live in zstd's advanced section;
// they are plain parameters and macros, so the shared library serves them.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace VexCore {

namespace {

constexpr size_t kChunk = 1 << 20;

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// A read-only or read-write mapping of a whole file; empty files map to nothing.
class Mapping
{
public:
    Mapping() = default;
    ~Mapping()
    {
        if (m_data)
            munmap(m_data, m_size);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    bool map(int fd, size_t size, bool writable)
    {
        m_size = size;
        if (size == 0)
            return true;
        void* data = mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
        if (data == MAP_FAILED)
            return false;
        m_data = data;
        // A base is read wherever the diff points, so all of it is asked for at once; the
        // output is written front to back.
        madvise(m_data, m_size, writable ? MADV_SEQUENTIAL : MADV_WILLNEED);
        return true;
    }
    char* data() const { return static_cast<char*>(m_data); }
    size_t size() const { return m_size; }

private:
    void* m_data = nullptr;
    size_t m_size = 0;
};

struct DctxDeleter
{
    void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
};
struct CctxDeleter
{
    void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
};

bool fileSize(int fd, int64_t& size)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

// The frame's own content size, read from its header.
int64_t frameContentSize(int fd)
{
    char header[ZSTD_FRAMEHEADERSIZE_MAX];
    const ssize_t n = pread(fd, header, sizeof header, 0);
    if (n <= 0)
        return -1;
    const unsigned long long size = ZSTD_getFrameContentSize(header, static_cast<size_t>(n));
    if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR)
        return -1;
    return static_cast<int64_t>(size);
}

DecodeResult decodeInto(int diffFd, size_t diffSize, const Mapping& base, char* out, size_t outSize, Sha256& hash,
                        const std::atomic<bool>* abort)
{
    std::unique_ptr<ZSTD_DCtx, DctxDeleter> dctx(ZSTD_createDCtx());
    if (!dctx)
        return DecodeResult::OutputFailed;
    ZSTD_DCtx_setParameter(dctx.get(), ZSTD_d_windowLogMax, ZSTD_WINDOWLOG_MAX);
    // The whole output is one stable buffer, so the decoder keeps no window of its own.
    ZSTD_DCtx_setParameter(dctx.get(), ZSTD_d_stableOutBuffer, 1);
    if (ZSTD_isError(ZSTD_DCtx_refPrefix(dctx.get(), base.data(), base.size())))
        return DecodeResult::Corrupt;

    // A diff is mostly far smaller than a chunk; its buffer is no larger than it (one byte more,
    // so the end of the file shows without a second read of a full buffer).
    std::vector<char> input(std::min(kChunk, diffSize + 1));
    ZSTD_outBuffer output{out, outSize, 0};
    size_t hashed = 0;
    size_t remaining = 1;
    bool sawInput = false;
    while (true) {
        if (abort && abort->load())
            return DecodeResult::Aborted;
        const ssize_t n = read(diffFd, input.data(), input.size());
        if (n < 0)
            return DecodeResult::DiffUnreadable;
        if (n == 0)
            break;
        sawInput = true;
        ZSTD_inBuffer in{input.data(), static_cast<size_t>(n), 0};
        while (in.pos < in.size) {
            remaining = ZSTD_decompressStream(dctx.get(), &output, &in);
            if (ZSTD_isError(remaining))
                return ZSTD_getErrorCode(remaining) == ZSTD_error_dstSize_tooSmall ? DecodeResult::SizeMismatch
                                                                                   : DecodeResult::Corrupt;
            if (output.pos > hashed) {
                hash.update(out + hashed, output.pos - hashed);
                hashed = output.pos;
            }
            if (remaining == 0 && in.pos < in.size)
                return DecodeResult::Corrupt; // a second frame is not ours
        }
    }
    if (!sawInput || remaining != 0)
        return DecodeResult::Corrupt;
    return output.pos == outSize ? DecodeResult::Ok : DecodeResult::SizeMismatch;
}

DecodeResult decode(const std::string& diff, const std::string& base, const std::string& outPath,
                    const DecodeExpectation& expect, const std::atomic<bool>* abort)
{
    Fd diffFd(::open(diff.c_str(), O_RDONLY | O_CLOEXEC));
    if (!diffFd.valid())
        return DecodeResult::DiffUnreadable;
    Fd baseFd(::open(base.c_str(), O_RDONLY | O_CLOEXEC));
    int64_t baseSize = 0;
    if (!baseFd.valid() || !fileSize(baseFd.get(), baseSize))
        return DecodeResult::BaseUnreadable;
    Mapping baseMap;
    if (!baseMap.map(baseFd.get(), static_cast<size_t>(baseSize), false))
        return DecodeResult::BaseUnreadable;

    const int64_t framed = frameContentSize(diffFd.get());
    if (framed < 0)
        return DecodeResult::Corrupt;
    if (expect.size >= 0 && framed != expect.size)
        return DecodeResult::SizeMismatch;

    ::unlink(outPath.c_str());
    Fd outFd(::open(outPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!outFd.valid())
        return errno == ENOSPC ? DecodeResult::DiskFull : DecodeResult::OutputFailed;
    // Reserve the blocks first: a mapped write into a full disk would kill the process.
    if (framed > 0) {
        const int rc = posix_fallocate(outFd.get(), 0, framed);
        if (rc == ENOSPC || rc == EDQUOT || rc == EFBIG)
            return DecodeResult::DiskFull;
        if (rc != 0)
            return DecodeResult::OutputFailed;
    }
    Mapping outMap;
    if (!outMap.map(outFd.get(), static_cast<size_t>(framed), true))
        return DecodeResult::OutputFailed;

    int64_t diffSize = 0;
    if (!fileSize(diffFd.get(), diffSize))
        return DecodeResult::DiffUnreadable;
    Sha256 hash;
    DecodeResult result =
        decodeInto(diffFd.get(), static_cast<size_t>(diffSize), baseMap, outMap.data(), outMap.size(), hash, abort);
    if (result == DecodeResult::Ok && !expect.sha256Hex.empty() && !Sha256::sameHex(hash.hexDigest(), expect.sha256Hex))
        result = DecodeResult::HashMismatch;
    return result;
}

} // namespace

const char* decodeResultText(DecodeResult result)
{
    switch (result) {
    case DecodeResult::Ok: return "ok";
    case DecodeResult::DiffUnreadable: return "diff unreadable";
    case DecodeResult::BaseUnreadable: return "base unreadable";
    case DecodeResult::OutputFailed: return "output not written";
    case DecodeResult::DiskFull: return "disk full";
    case DecodeResult::Corrupt: return "diff corrupt";
    case DecodeResult::SizeMismatch: return "size mismatch";
    case DecodeResult::HashMismatch: return "hash mismatch";
    case DecodeResult::Aborted: return "aborted";
    }
    return "unknown";
}

DecodeResult VexFacade::Decode(const std::string& diff, const std::string& base, const std::string& out,
                               const DecodeExpectation& expect, const std::atomic<bool>* abort)
{
    const DecodeResult result = decode(diff, base, out, expect, abort);
    if (result != DecodeResult::Ok)
        ::unlink(out.c_str());
    return result;
}

bool VexFacade::Encode(const std::string& base, const std::string& target, const std::string& diff, int level)
{
    Fd baseFd(::open(base.c_str(), O_RDONLY | O_CLOEXEC));
    Fd targetFd(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
    int64_t baseSize = 0;
    int64_t targetSize = 0;
    if (!baseFd.valid() || !targetFd.valid() || !fileSize(baseFd.get(), baseSize)
        || !fileSize(targetFd.get(), targetSize))
        return false;
    Mapping baseMap;
    Mapping targetMap;
    if (!baseMap.map(baseFd.get(), static_cast<size_t>(baseSize), false)
        || !targetMap.map(targetFd.get(), static_cast<size_t>(targetSize), false))
        return false;

    std::unique_ptr<ZSTD_CCtx, CctxDeleter> cctx(ZSTD_createCCtx());
    if (!cctx)
        return false;
    int windowLog = 10;
    while (windowLog < ZSTD_WINDOWLOG_MAX && (int64_t(1) << windowLog) < baseSize + targetSize)
        ++windowLog;
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, level);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_windowLog, windowLog);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_enableLongDistanceMatching, 1);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_contentSizeFlag, 1);
    ZSTD_CCtx_setPledgedSrcSize(cctx.get(), static_cast<unsigned long long>(targetSize));
    if (ZSTD_isError(ZSTD_CCtx_refPrefix(cctx.get(), baseMap.data(), baseMap.size())))
        return false;

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(diff.c_str(), "wb"), &std::fclose);
    if (!out)
        return false;
    std::vector<char> buffer(ZSTD_CStreamOutSize());
    ZSTD_inBuffer in{targetMap.data(), targetMap.size(), 0};
    size_t left = 0;
    do {
        ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
        left = ZSTD_compressStream2(cctx.get(), &o, &in, ZSTD_e_end);
        if (ZSTD_isError(left))
            return false;
        if (std::fwrite(buffer.data(), 1, o.pos, out.get()) != o.pos)
            return false;
    } while (left != 0);
    return std::fflush(out.get()) == 0;
}

} // namespace VexCore
