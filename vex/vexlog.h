#pragma once

#include <cstdarg>
#include <string>

namespace LibVex {

// The engine's log: a rolling file "LibVex_log.log" (10 MiB, 2 backups) in the program folder
// and the debugger output (standard error). Informational lines read "[where] text", error
// lines "text, [File]file, [Line]line". Callers never pass tokens or URL queries.
class VexLog
{
public:
    // Opens (or moves) the file log into folder; cheap when it is already there.
    static void Setup(const std::string& folder);
    static void Info(const char* where, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Logs an error line and returns its text (without the file and line) for the error list.
    static std::string Error(const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    static std::string Format(const char* format, va_list args);
};

} // namespace LibVex
