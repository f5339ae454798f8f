#include "vexlog.h"

#include <log4cpp/Category.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/Priority.hh>
#include <log4cpp/RollingFileAppender.hh>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <vector>

namespace LibVex {

namespace {

std::mutex g_setupMutex;
std::string g_folder;
bool g_haveConsole = false;

log4cpp::Category& category() { return log4cpp::Category::getInstance("LibVex"); }

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

void VexLog::Setup(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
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
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/LibVex_log.log";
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
    category().info("[%s] %s", where, text.c_str());
}

std::string VexLog::Error(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    category().error("%s, [File]%s, [Line]%d", text.c_str(), baseName(file), line);
    return text;
}

} // namespace LibVex
