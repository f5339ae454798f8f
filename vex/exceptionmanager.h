#pragma once

#include "vex/filerecord.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace LibVex {

class RegManager;
class RunControl;
class WorkLists;

// The files that failed anywhere in a run, waiting for the retry pass, which fetches each
// again as a whole file. Each push is also written to the except list and marked in the
// manifest, so an interrupted run still knows them.
class ExceptionManager
{
public:
    ExceptionManager(WorkLists& lists, RegManager& manifest, RunControl& control);

    void Push(const FileRecord& record, const std::string& version);
    bool Contains(const std::string& relPath) const;
    size_t Count() const;
    std::vector<FileRecord> TakeAll();
    void Clear();

private:
    WorkLists& m_lists;
    RegManager& m_manifest;
    RunControl& m_control;
    mutable std::mutex m_mutex;
    std::map<std::string, FileRecord> m_failed; // by relative path
    bool m_marked = false;
};

} // namespace LibVex
