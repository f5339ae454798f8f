#include "appliedrecord.h"

#include "vex/updater/durablefiles.h"
#include "vex/updater/metasignature.h"

#include "vex/metaparser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LibVex {

namespace {

// As large as the engine takes a meta document.
constexpr off_t kRecordLimit = off_t(64) << 20;

bool readSmallFile(const std::string& path, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kRecordLimit;
    if (ok) {
        text.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, &text[done], text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ok = done == text.size();
    }
    ::close(fd);
    return ok;
}

} // namespace

int64_t AppliedRecord::Version(const std::string& root)
{
    std::string text;
    if (!readSmallFile(root + "/" + kFileName, text))
        return 0;
    const size_t end = text.find('\n');
    if (end == std::string::npos)
        return 0;
    const std::string document = text.substr(end + 1);
    if (!MetaSignature::Verify(document, text.substr(0, end)))
        return 0;
    MetaParser meta;
    if (!meta.LoadText(document))
        return 0;
    return VersionValue(meta.Document().text("version_no"));
}

bool AppliedRecord::Write(const std::string& path, const std::string& document, const std::string& signature)
{
    std::string line = signature;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    if (line.find('\n') != std::string::npos)
        return false;
    return DurableFiles::WriteWhole(path, line + "\n" + document, 0644);
}

} // namespace LibVex
