#include "worklists.h"

#include "vexlog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace LibVex {

namespace {

const char* const kJournalNames[] = {"__d.out", "__z.out", "__p.out", "__rd.out", "__rz.out", "__c.out"};

void readKeys(const std::string& path, std::set<WorkLists::Key>& into, bool& any)
{
    std::ifstream in(path);
    std::string version;
    int num = 0;
    while (in >> version >> num) {
        into.insert({version, num});
        any = true;
    }
}

// List files are opened without following a link, so nothing planted in the work folder can
// carry a write elsewhere.
FILE* openList(const std::string& path, bool append)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file)
        ::close(fd);
    return file;
}

bool isCurrentRecordName(const char* name)
{
    static const char prefix[] = "__cur_";
    if (std::strncmp(name, prefix, sizeof prefix - 1) != 0 || name[sizeof prefix - 1] == '\0')
        return false;
    for (const char* c = name + sizeof prefix - 1; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
    }
    return true;
}

void truncateAndClose(FILE*& file)
{
    if (!file)
        return;
    std::fflush(file);
    if (ftruncate(fileno(file), 0) != 0)
        VexLog::Info("LibVex::WorkLists::CloseListFiles", "truncate fail : %d", errno);
    std::fclose(file);
    file = nullptr;
}

} // namespace

WorkLists::~WorkLists() { CloseListFiles(); }

bool WorkLists::OpenListFiles(const std::string& mapFolder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folder = mapFolder;
    m_placed.clear();
    m_earlierExcepts.clear();
    m_resumed = false;
    for (const int placed : {1, 2, 4})
        readKeys(m_folder + "/" + kJournalNames[placed], m_placed, m_resumed);
    bool anyExcept = false;
    readKeys(m_folder + "/__curExcept", m_earlierExcepts, anyExcept);
    m_resumed = m_resumed || anyExcept;
    ReadCurrentRecords();

    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        if (m_journals[i])
            std::fclose(m_journals[i]);
        const std::string path = m_folder + "/" + kJournalNames[i];
        m_journals[i] = openList(path, i != 5);
        if (!m_journals[i]) {
            VexLog::Error(__FILE__, __LINE__, "list file open fail : %s errorCode : %d", path.c_str(), errno);
            ok = false;
        }
    }
    return ok;
}

void WorkLists::ReadCurrentRecords()
{
    DIR* folder = ::opendir(m_folder.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isCurrentRecordName(entry->d_name))
            continue;
        const std::string path = m_folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        char record[20] = {0};
        const ssize_t n = ::read(fd, record, sizeof record);
        ::close(fd);
        if (n != static_cast<ssize_t>(sizeof record))
            continue;
        int32_t num = 0;
        std::memcpy(&num, record, sizeof num);
        const std::string version(record + 4, strnlen(record + 4, sizeof record - 4));
        if (num < 0 || version.empty())
            continue;
        m_placed.insert({version, num});
        m_resumed = true;
    }
    ::closedir(folder);
}

void WorkLists::OpenCurrentFiles(int workers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (FILE*& current : m_current) {
        if (current)
            std::fclose(current);
    }
    m_current.assign(static_cast<size_t>(std::max(0, workers)), nullptr);
    for (size_t i = 0; i < m_current.size(); ++i) {
        const std::string path = m_folder + "/__cur_" + std::to_string(i);
        m_current[i] = openList(path, false);
        if (!m_current[i])
            VexLog::Error(__FILE__, __LINE__, "current file create fail : %s errorCode ; %d", path.c_str(), errno);
    }
    // Records of workers this run does not have were read already; they are not kept.
    if (DIR* folder = ::opendir(m_folder.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            if (isCurrentRecordName(entry->d_name)
                && std::strtoul(entry->d_name + 6, nullptr, 10) >= m_current.size())
                ::unlink((m_folder + "/" + entry->d_name).c_str());
        }
        ::closedir(folder);
    }
    if (m_except)
        std::fclose(m_except);
    const std::string path = m_folder + "/__curExcept";
    m_except = openList(path, true);
    if (!m_except)
        VexLog::Error(__FILE__, __LINE__, "except file create fail : %s errorCode : %d", path.c_str(), errno);
}

void WorkLists::CloseListFiles()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (FILE*& current : m_current)
        truncateAndClose(current);
    truncateAndClose(m_except);
    for (FILE*& journal : m_journals) {
        if (journal)
            std::fclose(journal);
        journal = nullptr;
    }
}

void WorkLists::CloseJournals()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (FILE*& journal : m_journals) {
        if (journal)
            std::fclose(journal);
        journal = nullptr;
    }
    for (FILE*& current : m_current) {
        if (current)
            std::fclose(current);
        current = nullptr;
    }
    if (m_except)
        std::fclose(m_except);
    m_except = nullptr;
}

FILE* WorkLists::Journal(enum Journal journal) const { return m_journals[static_cast<int>(journal)]; }

void WorkLists::Append(enum Journal journal, const std::string& version, int num)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (FILE* file = Journal(journal)) {
        std::fprintf(file, "%s %d\n", version.c_str(), num);
        std::fflush(file);
    }
    if (journal == Journal::Unzipped || journal == Journal::Patched || journal == Journal::RetryPlaced)
        m_placed.insert({version, num});
}

void WorkLists::AppendChecked(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (FILE* file = Journal(Journal::Checked)) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fflush(file);
    }
}

bool WorkLists::IsPlaced(const std::string& version, int num) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_placed.count({version, num}) > 0;
}

void WorkLists::AddExcept(const std::string& version, int num)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_except) {
        std::fprintf(m_except, "%s %d\n", version.c_str(), num);
        std::fflush(m_except);
    }
}

void WorkLists::TruncateExcept()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_except) {
        std::fflush(m_except);
        if (ftruncate(fileno(m_except), 0) != 0)
            VexLog::Info("LibVex::WorkLists::TruncateExcept", "truncate fail : %d", errno);
    }
    m_earlierExcepts.clear();
}

void WorkLists::WriteCurrent(int worker, int num, const std::string& version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FILE* file = worker >= 0 && static_cast<size_t>(worker) < m_current.size() ? m_current[worker] : nullptr;
    if (!file)
        return;
    char record[20] = {0};
    const int32_t number = num;
    std::memcpy(record, &number, sizeof number);
    std::strncpy(record + 4, version.c_str(), 15);
    std::rewind(file);
    std::fwrite(record, 1, sizeof record, file);
    std::fflush(file);
}

void WorkLists::RemoveJournals(const std::string& mapFolder)
{
    for (const char* name : kJournalNames)
        std::remove((mapFolder + "/" + name).c_str());
    std::remove((mapFolder + "/__curExcept").c_str());
}

} // namespace LibVex
