#pragma once

// The library's log: one process-wide object, Boost.Log behind it (kept out of this header).

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace hvf {

enum LogLevel { LOG_ALL = 0, LOG_TRACE, LOG_DEBUG, LOG_INFO, LOG_WARN, LOG_ERROR, LOG_FATAL, LOG_OFF };

struct LoggerSettings
{
    std::string level;
    bool debugOutput = true;
    std::string debugFormat;
    bool console = false;
    std::string consoleFormat;
    bool file = true;
    std::string fileFormat;
    std::string logFolder;
    std::string fileNamePattern;
    std::string backupFolder;
    unsigned rotationSizeMiB = 1;
    unsigned backupLimitMiB = 1;
    unsigned minFreeSpaceMiB = 0;
};

// printf-style formatting that grows its buffer until the whole text fits.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "HV::P2P::CHVp2p::Init" out of the compiler's full signature of a function.
std::string FunctionName(const char* signature);

// The severity's printed name ("ALL" ... "OFF"), or its decimal value above 7.
std::string LevelName(int level);

class Logger
{
public:
    static Logger& GetInstance();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Adds the sinks for the first user; later users only count. Each Init is paired with a Close.
    bool Init();
    // Flushes and removes the sinks when the last user closes, so a later Init starts them anew.
    void Close();

    void Trace(const std::string& message) { Write(LOG_TRACE, message); }
    void Debug(const std::string& message) { Write(LOG_DEBUG, message); }
    void Info(const std::string& message) { Write(LOG_INFO, message); }
    void Error(const std::string& message) { Write(LOG_ERROR, message); }

    static int ParseLevel(const std::string& level);
    static void SetDefaultSettings(LoggerSettings& settings);
    static bool LoadSettings(LoggerSettings& settings);

private:
    Logger();
    void Write(int severity, const std::string& message);
    void AddSinks(const LoggerSettings& settings);

    struct Sinks;
    std::mutex m_mutex;
    int m_users = 0;
    bool m_attributesAdded = false;
    std::atomic<int> m_threshold{LOG_ALL};
    std::unique_ptr<Sinks> m_sinks;
};

} // namespace hvf

// A debug line, written while the engine's trace switch is on.
#define HVF_DEBUG(on, ...)                                                                                   \
    do {                                                                                                     \
        if (on)                                                                                              \
            ::hvf::Logger::GetInstance().Debug(::hvf::FormatText(__VA_ARGS__));                              \
    } while (0)

// The entry marker of a function, written while the engine's trace switch is on.
#define HVF_TRACE_ENTRY(on)                                                                                  \
    do {                                                                                                     \
        if (on)                                                                                              \
            ::hvf::Logger::GetInstance().Trace(                                                              \
                ::hvf::FormatText("[%s](%s:%d) TRACE", ::hvf::FunctionName(__PRETTY_FUNCTION__).c_str(),     \
                                  __FILE__, __LINE__));                                                      \
    } while (0)
