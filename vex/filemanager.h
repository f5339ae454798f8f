#pragma once

#include "vex/enginecontext.h"
#include "vex/filedescriptor.h"

#include <mutex>
#include <string>
#include <vector>

namespace LibVex {

class FileReaper;

// Checks each finished product against the meta document (size "ori_size", hash "ori_hex"
// taken while it was written), then puts it in place with one rename, so an installed file is
// only ever replaced by a complete, checked one. Failures go to the retry pass. CheckResult runs
// on the decompression and diff workers themselves: a rename over an installed file waits on the
// file system's journal, and one thread doing them all in turn held every finished file back.
class FileManager
{
public:
    explicit FileManager(EngineContext& context);
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // A new run: no file placed yet for any download worker.
    void StartWorkers();
    // Writes each download worker's resume record (every worker that places files has ended).
    void StopWorkers();

    // Thread-safe: called by every decompression and diff worker.
    bool CheckResult(PipelineJob& job);
    // Moves product onto target; across file systems through "<name>_new.<ext>" beside it. With
    // a reaper, the file replaced is freed on its threads.
    static bool PutInPlace(const std::string& product, const std::string& target, FileReaper* reaper = nullptr);
    static std::string NewName(const std::string& target);
    // Names product, an unnamed file in target's folder, as target (replacing a file there);
    // closes it either way.
    static bool PlaceUnnamed(FileDescriptor& product, const std::string& target, FileReaper* reaper = nullptr);

private:
    bool CheckUnzip(PipelineJob& job);
    bool CheckDiff(PipelineJob& job);

    EngineContext& m_context;
    std::mutex m_lastMutex;
    bool m_running = false;
    std::vector<int> m_lastNum; // per download worker, the last file it brought in place
    std::vector<std::string> m_lastVersion;
};

} // namespace LibVex
