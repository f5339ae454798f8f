#pragma once

#include "vex/blockingqueue.h"
#include "vex/enginecontext.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LibVex {

// The file worker: checks each finished product against the meta document (size "ori_size",
// hash "ori_hex" taken while it was written), then puts it in place with one rename, so an
// installed file is only ever replaced by a complete, checked one. Failures go to the retry pass.
class FileManager
{
public:
    explicit FileManager(EngineContext& context);
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    void StartWorkers();
    // Ends the worker and writes each download worker's resume record.
    void StopWorkers();
    void Enqueue(PipelineJob job);

    bool CheckResult(PipelineJob& job);
    // Moves product onto target; across file systems through "<name>_new.<ext>" beside it.
    static bool PutInPlace(const std::string& product, const std::string& target);
    static std::string NewName(const std::string& target);

private:
    void Run();
    bool CheckUnzip(PipelineJob& job);
    bool CheckDiff(PipelineJob& job);

    EngineContext& m_context;
    BlockingQueue<PipelineJob> m_queue;
    std::thread m_thread;
    std::mutex m_lastMutex;
    std::vector<int> m_lastNum; // per download worker, the last file it brought in place
    std::vector<std::string> m_lastVersion;
};

} // namespace LibVex
