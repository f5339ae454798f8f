#include "logger.h"

#include <boost/core/null_deleter.hpp>
#include <boost/log/attributes/clock.hpp>
#include <boost/log/attributes/counter.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core.hpp>
#include <boost/log/expressions/message.hpp>
#include <boost/log/sinks/async_frontend.hpp>
#include <boost/log/sinks/bounded_fifo_queue.hpp>
#include <boost/log/sinks/drop_on_overflow.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_file_backend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/utility/formatting_ostream.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <vector>

namespace logging = boost::log;
namespace sinks = boost::log::sinks;

namespace hvf {

namespace {

constexpr const char* kLibPrefix = "[LIB]";

// The feeding thread's queue is bounded: a thread that logs faster than the disk takes loses
// records instead of the process growing without end.
using FileSink = sinks::asynchronous_sink<sinks::text_file_backend,
                                          sinks::bounded_fifo_queue<65536, sinks::drop_on_overflow>>;
using StreamSink = sinks::synchronous_sink<sinks::text_ostream_backend>;

// The formats name their fields %1% record number, %2% time stamp, %3% severity, %4% message.
std::string Render(const std::string& format, const logging::record_view& record)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 2 < format.size() && format[i + 2] == '%' && format[i + 1] >= '1'
            && format[i + 1] <= '4') {
            switch (format[i + 1]) {
            case '1':
                if (auto id = logging::extract<unsigned>("RecordID", record))
                    out += std::to_string(*id);
                break;
            case '2':
                if (auto ts = logging::extract<boost::posix_time::ptime>("TimeStamp", record)) {
                    std::string text = boost::posix_time::to_iso_extended_string(*ts);
                    if (text.size() > 10 && text[10] == 'T')
                        text[10] = ' ';
                    if (text.find('.') == std::string::npos)
                        text += ".000000";
                    out += text;
                }
                break;
            case '3':
                if (auto level = logging::extract<int>("Severity", record))
                    out += LevelName(*level);
                break;
            case '4':
                if (auto message = logging::extract<std::string>("Message", record))
                    out += *message;
                break;
            }
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace

struct Logger::Sinks
{
    std::vector<boost::shared_ptr<sinks::sink>> all;
    boost::shared_ptr<FileSink> file;
    // Kept over a Close, so that a new start goes on counting its files instead of reusing a name.
    boost::shared_ptr<sinks::text_file_backend> fileBackend;
    bool attached = false;
    logging::sources::severity_logger_mt<int> source;
};

std::string FormatText(const char* format, ...)
{
    if (!format)
        return {};
    std::vector<char> buffer(1024);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (needed < 0)
            return {};
        if (size_t(needed) < buffer.size())
            return std::string(buffer.data(), size_t(needed));
        buffer.resize(buffer.size() * 2);
    }
}

std::string FunctionName(const char* signature)
{
    std::string name(signature ? signature : "");
    const size_t open = name.find('(');
    if (open != std::string::npos)
        name.erase(open);
    const size_t space = name.rfind(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

std::string LevelName(int level)
{
    static const char* const names[] = {"ALL", "TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL", "OFF"};
    if (level >= 0 && level <= 7)
        return names[level];
    return std::to_string(level);
}

Logger& Logger::GetInstance()
{
    // Never destroyed: threads of a host may still log while the process exits.
    static Logger* const instance = new Logger;
    return *instance;
}

// Unlike the original log, nothing here changes the process's locale: texts stay the host's bytes.
Logger::Logger() = default;
Logger::~Logger() = default;

int Logger::ParseLevel(const std::string& level)
{
    if (level == "all" || level == "trace")
        return LOG_ALL;
    if (level == "debug")
        return LOG_DEBUG;
    if (level == "info")
        return LOG_INFO;
    if (level == "warn")
        return LOG_WARN;
    if (level == "error")
        return LOG_ERROR;
    if (level == "fatal")
        return LOG_FATAL;
    return LOG_OFF;
}

void Logger::SetDefaultSettings(LoggerSettings& s)
{
    s.level = "all";
    s.debugOutput = true;
    s.debugFormat = "[%1%] [%2%] [%3%] %4%";
    s.console = false;
    s.consoleFormat.clear();
    s.file = true;
    s.fileFormat = "[%2%] [%3%] %4%";
    s.logFolder = ".";
    s.fileNamePattern = "log_%Y-%m-%d_%H-%M-%S_%N.log";
    s.backupFolder = "backup";
    // A file is closed and moved to the backup folder at 1 MiB, the folder's own limit, so the
    // log never takes more than about twice that on disk, whatever a flood makes the engine write.
    s.rotationSizeMiB = 1;
    s.backupLimitMiB = 1;
    s.minFreeSpaceMiB = 0;
}

bool Logger::LoadSettings(LoggerSettings&)
{
    return true;  // the defaults are the settings
}

bool Logger::Init()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_users++ > 0) {
        lock.unlock();
        Write(LOG_INFO, std::string(kLibPrefix) + "Logger is already initialized.");
        return true;
    }
    auto core = logging::core::get();
    if (!m_attributesAdded) {
        core->add_global_attribute("TimeStamp", logging::attributes::local_clock());
        core->add_global_attribute("RecordID", logging::attributes::counter<unsigned>(0));
        m_attributesAdded = true;
    }
    LoggerSettings settings;
    SetDefaultSettings(settings);
    if (!LoadSettings(settings)) {
        --m_users;
        return false;
    }
    m_threshold = ParseLevel(settings.level);
    AddSinks(settings);
    if (!settings.debugOutput && !settings.console && !settings.file)
        m_threshold = LOG_OFF;
    return true;
}

void Logger::AddSinks(const LoggerSettings& settings)
{
    auto core = logging::core::get();
    if (!m_sinks)
        m_sinks = std::make_unique<Sinks>();
    m_sinks->attached = true;
    // The debugger output of this platform is the standard error stream.
    auto addStream = [&](std::ostream& stream, const std::string& format) {
        auto backend = boost::make_shared<sinks::text_ostream_backend>();
        backend->add_stream(boost::shared_ptr<std::ostream>(&stream, boost::null_deleter()));
        backend->auto_flush(true);
        auto sink = boost::make_shared<StreamSink>(backend);
        sink->set_formatter([format](const logging::record_view& rec, logging::formatting_ostream& strm) {
            strm << Render(format, rec);
        });
        core->add_sink(sink);
        m_sinks->all.push_back(sink);
    };
    if (settings.debugOutput)
        addStream(std::cerr, settings.debugFormat);
    if (settings.console)
        addStream(std::clog, settings.consoleFormat);
    if (settings.file) {
        if (!m_sinks->fileBackend) {
            const std::string pattern =
                FormatText("%s/%s", settings.logFolder.c_str(), settings.fileNamePattern.c_str());
            auto backend = boost::make_shared<sinks::text_file_backend>(
                logging::keywords::file_name = pattern,
                logging::keywords::rotation_size = uintmax_t(settings.rotationSizeMiB) * 1024 * 1024);
            backend->auto_flush(true);
            backend->set_file_collector(sinks::file::make_collector(
                logging::keywords::target =
                    FormatText("%s/%s", settings.logFolder.c_str(), settings.backupFolder.c_str()),
                logging::keywords::max_size = uintmax_t(settings.backupLimitMiB) * 1024 * 1024,
                logging::keywords::min_free_space = uintmax_t(settings.minFreeSpaceMiB) * 1024 * 1024));
            m_sinks->fileBackend = backend;
        }
        auto sink = boost::make_shared<FileSink>(m_sinks->fileBackend);
        const std::string format = settings.fileFormat;
        sink->set_formatter([format](const logging::record_view& rec, logging::formatting_ostream& strm) {
            strm << Render(format, rec);
        });
        core->add_sink(sink);
        m_sinks->file = sink;
        m_sinks->all.push_back(sink);
    }
}

void Logger::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_users == 0 || --m_users > 0 || !m_sinks || !m_sinks->attached)
        return;
    auto core = logging::core::get();
    if (m_sinks->file) {
        m_sinks->file->stop();
        m_sinks->file->flush();
    }
    for (const auto& sink : m_sinks->all) {
        core->remove_sink(sink);
        sink->flush();
    }
    m_sinks->all.clear();
    m_sinks->file.reset();
    m_sinks->attached = false;
    // Closing the file moves it into the backup folder; the next record opens a new one.
    if (m_sinks->fileBackend)
        m_sinks->fileBackend->rotate_file();
}

void Logger::Write(int severity, const std::string& message)
{
    if (severity < m_threshold)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_sinks || !m_sinks->attached)
        return;  // nothing is written before Init or after the last Close
    auto record = m_sinks->source.open_record(logging::keywords::severity = severity);
    if (record) {
        logging::record_ostream stream(record);
        stream << message;
        stream.flush();
        m_sinks->source.push_record(std::move(record));
    }
}

} // namespace hvf
