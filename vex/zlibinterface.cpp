#include "zlibinterface.h"

#include "filedescriptor.h"
#include "vexlog.h"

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

int ZlibInterface::Inflate(const std::string& input, const std::string& output, Outcome* outcome, int64_t limit)
{
    Inflater inflater;
    inflater.SetCancel([this] { return Cancelled(); });
    return inflater.InflateFile(input, output, limit, outcome);
}

int ZlibInterface::Deflate(const std::string& input, const std::string& output, int level)
{
    FileDescriptor in(::open(input.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return 1;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    int rc = deflateInit2(&stream, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        return rc;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, &deflateEnd);
    FileDescriptor out(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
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
            if (produced > 0 && !out.WriteAll(outBuffer.data(), produced, writeError))
                return kWriteFailed;
            if (Cancelled())
                return -1;
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    return out.CloseChecked() == 0 ? Z_OK : kWriteFailed;
}

} // namespace LibVex
