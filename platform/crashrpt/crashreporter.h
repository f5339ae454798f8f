#pragma once

#include <QString>

namespace quarn::crash {

// What a report names. Nothing secret goes in: the upload address loses its query.
struct CrashInfo
{
    QString appName;
    QString appVersion;
    QString uploadUrl;
    QString reportFolder;  // made when missing
};

// Writes a report file when the process dies of a fatal signal (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT), then lets the signal end the process as it would have. The handler only
// makes async-signal-safe calls on data prepared at install time, on its own stack so that a
// stack overflow is reported too. One reporter per process.
class CrashReporter
{
public:
    // 0 on success; otherwise lastErrorMessage() says why and nothing is installed.
    static int install(const CrashInfo& info);
    // Puts back the handlers that were there before; 0 on success, 1 when none was installed.
    static int uninstall();
    static bool isInstalled();
    static QString lastErrorMessage();

    // "crash_<pid>_<seconds since the epoch>.txt".
    static constexpr const char* kFilePrefix = "crash_";
};

} // namespace quarn::crash
