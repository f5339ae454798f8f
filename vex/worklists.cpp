#include "worklists.h"

#include "vexlog.h"

#include <cerrno>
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

    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        if (m_journals[i])
            std::fclose(m_journals[i]);
        const std::string path = m_folder + "/" + kJournalNames[i];
        m_journals[i] = std::fopen(path.c_str(), i == 5 ? "w" : "a");
        if (!m_journals[i]) {
            VexLog::Error(__FILE__, __LINE__, "list file open fail : %s errorCode : %d", path.c_str(), errno);
            ok = false;
        }
    }
    return ok;
}

void WorkLists::OpenCurrentFiles()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < 2; ++i) {
        if (m_current[i])
            std::fclose(m_current[i]);
        const std::string path = m_folder + "/__cur_" + std::to_string(i);
        m_current[i] = std::fopen(path.c_str(), "w");
        if (!m_current[i])
            VexLog::Error(__FILE__, __LINE__, "current file create fail : %s errorCode ; %d", path.c_str(), errno);
    }
    if (m_except)
        std::fclose(m_except);
    const std::string path = m_folder + "/__curExcept";
    m_except = std::fopen(path.c_str(), "a");
    if (!m_except)
        VexLog::Error(__FILE__, __LINE__, "except file create fail : %s errorCode : %d", path.c_str(), errno);
}

void WorkLists::CloseListFiles()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    truncateAndClose(m_current[0]);
    truncateAndClose(m_current[1]);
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
    FILE* file = worker >= 0 && worker < 2 ? m_current[worker] : nullptr;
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
