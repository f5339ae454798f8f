#include "crashreporter.h"

#include <QDir>
#include <QUrl>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace quarn::crash {

namespace {

constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathMax = 4096;
constexpr size_t kHeaderMax = 4096;
constexpr int kFrames = 64;

// Everything the handler reads, filled before the handlers go in.
struct Prepared
{
    char folder[kPathMax] = {};
    char header[kHeaderMax] = {};
    size_t headerLength = 0;
    struct sigaction previous[kSignals.size()] = {};
    bool installed = false;
};

Prepared g_prepared;
std::vector<char> g_altStack;
QString g_lastError;

size_t appendText(char* buffer, size_t at, size_t size, const char* text)
{
    while (*text && at + 1 < size)
        buffer[at++] = *text++;
    buffer[at] = '\0';
    return at;
}

size_t appendNumber(char* buffer, size_t at, size_t size, unsigned long long number)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number && n < 24);
    while (n > 0 && at + 1 < size)
        buffer[at++] = digits[--n];
    buffer[at] = '\0';
    return at;
}

void writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t done = ::write(fd, data, length);
        if (done <= 0) {
            if (done < 0 && errno == EINTR)
                continue;
            return;
        }
        data += done;
        length -= static_cast<size_t>(done);
    }
}

void handleFatal(int signalNumber)
{
    char path[kPathMax + 64];
    size_t at = appendText(path, 0, sizeof path, g_prepared.folder);
    at = appendText(path, at, sizeof path, CrashReporter::kFilePrefix);
    at = appendNumber(path, at, sizeof path, static_cast<unsigned long long>(::getpid()));
    at = appendText(path, at, sizeof path, "_");
    at = appendNumber(path, at, sizeof path, static_cast<unsigned long long>(::time(nullptr)));
    appendText(path, at, sizeof path, ".txt");
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeAll(fd, g_prepared.header, g_prepared.headerLength);
        char line[64];
        size_t n = appendText(line, 0, sizeof line, "Signal: ");
        n = appendNumber(line, n, sizeof line, static_cast<unsigned long long>(signalNumber));
        n = appendText(line, n, sizeof line, "\nBacktrace:\n");
        writeAll(fd, line, n);
        void* frames[kFrames];
        const int count = ::backtrace(frames, kFrames);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // End the process the way the signal would have.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigemptyset(&standard.sa_mask);
    ::sigaction(signalNumber, &standard, nullptr);
    ::raise(signalNumber);
}

QByteArray headerText(const CrashInfo& info)
{
    QUrl upload(info.uploadUrl);
    upload.setQuery(QString());
    upload.setUserInfo(QString());
    upload.setFragment(QString());
    const QString text = QStringLiteral("Application: %1\nVersion: %2\nUpload: %3\n")
                             .arg(info.appName, info.appVersion, upload.toString());
    QByteArray bytes = text.toUtf8();
    bytes.replace('\0', ' ');
    return bytes;
}

int fail(const QString& message)
{
    g_lastError = message;
    return 1;
}

} // namespace

int CrashReporter::install(const CrashInfo& info)
{
    if (g_prepared.installed)
        return fail(QStringLiteral("The crash reporter is installed already."));
    QDir folder(info.reportFolder);
    if (info.reportFolder.isEmpty() || !folder.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("The report folder cannot be made: %1").arg(info.reportFolder));
    const QByteArray folderPath = QFile::encodeName(folder.absolutePath() + QLatin1Char('/'));
    const QByteArray header = headerText(info);
    if (static_cast<size_t>(folderPath.size()) >= kPathMax || static_cast<size_t>(header.size()) >= kHeaderMax)
        return fail(QStringLiteral("The report folder or the report header is too long."));
    std::memcpy(g_prepared.folder, folderPath.constData(), static_cast<size_t>(folderPath.size()) + 1);
    std::memcpy(g_prepared.header, header.constData(), static_cast<size_t>(header.size()) + 1);
    g_prepared.headerLength = static_cast<size_t>(header.size());

    // The first backtrace() may load its unwinder; do it now, not inside the handler.
    void* warm[1];
    ::backtrace(warm, 1);

    g_altStack.assign(static_cast<size_t>(SIGSTKSZ) * 4, 0);
    stack_t stack = {};
    stack.ss_sp = g_altStack.data();
    stack.ss_size = g_altStack.size();
    if (::sigaltstack(&stack, nullptr) != 0)
        return fail(QStringLiteral("No signal stack: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));

    struct sigaction action = {};
    action.sa_handler = handleFatal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    ::sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &g_prepared.previous[i]);
    g_prepared.installed = true;
    g_lastError.clear();
    return 0;
}

int CrashReporter::uninstall()
{
    if (!g_prepared.installed)
        return fail(QStringLiteral("The crash reporter is not installed."));
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_prepared.previous[i], nullptr);
    g_prepared.installed = false;
    return 0;
}

bool CrashReporter::isInstalled()
{
    return g_prepared.installed;
}

QString CrashReporter::lastErrorMessage()
{
    return g_lastError;
}

} // namespace quarn::crash
