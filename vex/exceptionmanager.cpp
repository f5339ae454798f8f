#include "exceptionmanager.h"

#include "regmanager.h"
#include "runcontrol.h"
#include "vexlog.h"
#include "worklists.h"

namespace LibVex {

ExceptionManager::ExceptionManager(WorkLists& lists, RegManager& manifest, RunControl& control)
    : m_lists(lists), m_manifest(manifest), m_control(control)
{
}

void ExceptionManager::Push(const FileRecord& record, const std::string& version)
{
    bool mark = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failed[record.relPath] = record;
        mark = !m_marked;
        m_marked = true;
    }
    m_lists.AddExcept(version, record.num);
    if (mark) {
        m_manifest.SetExistExceptFile(true);
        m_manifest.Save();
    }
    VexLog::Info("LibVex::ExceptionManager::Push", "except file add : [%d][%s] type(%s)", record.num,
                 record.folder.c_str(), record.type.c_str());
}

bool ExceptionManager::Contains(const std::string& relPath) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed.count(relPath) > 0;
}

size_t ExceptionManager::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed.size();
}

std::vector<FileRecord> ExceptionManager::TakeAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<FileRecord> records;
    for (auto& entry : m_failed)
        records.push_back(entry.second);
    m_failed.clear();
    return records;
}

void ExceptionManager::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed.clear();
    m_marked = false;
}

} // namespace LibVex
