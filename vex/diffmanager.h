#pragma once

#include "vex/blockingqueue.h"
#include "vex/enginecontext.h"

#include <thread>
#include <vector>

namespace LibVex {

class FileManager;

// The diff workers (as many as the run's context says): apply a downloaded diff to the installed file through the codec into a
// product file under "__map/tmp/"; the installed file stays untouched until the product has
// passed its check. The diff payload is deleted either way.
class DiffManager
{
public:
    DiffManager(EngineContext& context, FileManager& files);
    ~DiffManager();
    DiffManager(const DiffManager&) = delete;
    DiffManager& operator=(const DiffManager&) = delete;

    void StartWorkers();
    void StopWorkers();
    void Enqueue(PipelineJob job);

private:
    void Run();
    void Decode(PipelineJob& job);

    EngineContext& m_context;
    FileManager& m_files;
    BlockingQueue<PipelineJob> m_queue;
    std::vector<std::thread> m_threads;
};

} // namespace LibVex
