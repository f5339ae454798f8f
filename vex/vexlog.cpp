#include "vexlog.h"

#include <log4cpp/Category.hh>
#include <log4cpp/LoggingEvent.hh>
#include <log4cpp/NDC.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/Priority.hh>
#include <log4cpp/RollingFileAppender.hh>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace LibVex {

namespace {

std::mutex g_setupMutex;
std::string g_folder;
bool g_haveConsole = false;

log4cpp::Category& category() { return log4cpp::Category::getInstance("LibVex"); }

// Writes the lines on a thread of its own, in the order they were logged, each stamped with
// the time and thread of its caller: a line costs its caller its formatting, not the two
// writes (file and standard error) and the file's size check. Beyond kMaxWaiting lines
// waiting, or once the process is ending, a caller writes its own line, as without it.
class LineWriter
{
public:
    static constexpr size_t kMaxWaiting = 16384;

    static LineWriter& Instance()
    {
        // Never destroyed: a worker may still log while the process ends. At exit the lines
        // waiting are written and later ones are written by their callers.
        static LineWriter* writer = [] {
            auto* made = new LineWriter();
            std::atexit([] { Instance().Stop(); });
            return made;
        }();
        return *writer;
    }

    void Push(log4cpp::LoggingEvent event)
    {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_running && m_waiting.size() < kMaxWaiting && ::getpid() == m_process) {
                wake = m_waiting.empty() && m_idle;
                m_waiting.push_back(std::move(event));
                if (!wake)
                    return;
            }
        }
        // Woken outside the lock: a writer woken inside it would take the caller's core and
        // then wait for the lock the caller still holds, and every other caller with it.
        if (wake)
            m_ready.notify_one();
        else
            category().callAppenders(event);
    }

    // Returns once every line logged before it is written.
    void Flush()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_drained.wait(lock, [this] {
            return !m_running || ::getpid() != m_process || (m_waiting.empty() && m_idle);
        });
    }

private:
    LineWriter() : m_thread([this] { Run(); }) {}

    void Stop()
    {
        if (::getpid() != m_process)
            return; // a forked child has no writer thread to wait for
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
        }
        m_ready.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        m_drained.notify_all();
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            m_idle = true;
            m_drained.notify_all();
            m_ready.wait(lock, [this] { return !m_running || !m_waiting.empty(); });
            if (m_waiting.empty())
                return; // stopped, everything written
            m_idle = false;
            std::deque<log4cpp::LoggingEvent> batch;
            batch.swap(m_waiting);
            lock.unlock();
            log4cpp::Category& cat = category();
            for (const log4cpp::LoggingEvent& event : batch)
                cat.callAppenders(event);
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_drained;
    std::deque<log4cpp::LoggingEvent> m_waiting;
    bool m_running = true;
    bool m_idle = false;
    const pid_t m_process = ::getpid(); // the writer thread runs in this process only
    std::thread m_thread; // last: it starts once everything above is made
};

void logLine(log4cpp::Priority::Value priority, const std::string& message)
{
    log4cpp::Category& cat = category();
    if (!cat.isPriorityEnabled(priority))
        return;
    LineWriter::Instance().Push(log4cpp::LoggingEvent(cat.getName(), message, log4cpp::NDC::get(), priority));
}

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

void VexLog::Setup(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    LineWriter::Instance().Flush(); // the lines so far go where they were meant to
    log4cpp::Category& cat = category();
    if (!g_haveConsole) {
        auto* console = new log4cpp::OstreamAppender("LibVexDebug", &std::cerr);
        auto* layout = new log4cpp::PatternLayout();
        layout->setConversionPattern("%m %n");
        console->setLayout(layout);
        cat.addAppender(console); // the category owns its appenders
        cat.setPriority(log4cpp::Priority::INFO);
        cat.setAdditivity(false);
        g_haveConsole = true;
    }
    if (folder == g_folder)
        return;
    if (log4cpp::Appender* old = cat.getAppender("LibVexFile"))
        cat.removeAppender(old);
    g_folder = folder;
    if (folder.empty())
        return; // no folder of the program's: standard error only
    const std::string path = folder + "/LibVex_log.log";
    auto* file = new log4cpp::RollingFileAppender("LibVexFile", path, 10 * 1024 * 1024, 2);
    auto* layout = new log4cpp::PatternLayout();
    layout->setConversionPattern("%d [ %p ][ %c ] %m %n");
    file->setLayout(layout);
    cat.addAppender(file);
}

std::string VexLog::Format(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

void VexLog::Info(const char* where, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    logLine(log4cpp::Priority::INFO, "[" + std::string(where) + "] " + text);
}

std::string VexLog::Error(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    logLine(log4cpp::Priority::ERROR, text + ", [File]" + baseName(file) + ", [Line]" + std::to_string(line));
    return text;
}

} // namespace LibVex
