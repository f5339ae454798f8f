#pragma once

#include "vex/blockingqueue.h"
#include "vex/enginecontext.h"
#include "vex/zlibinterface.h"

#include <thread>
#include <vector>

namespace LibVex {

class FileManager;

// The decompression workers, as many as the run's context says: each gzip payload (held in
// memory or in the work folder) is inflated into a product file under "__map/tmp/" (hashed
// while written, never past the record's size) then checked and put in place by the same worker.
class ZipManager : public ZlibInterface
{
public:
    ZipManager(EngineContext& context, FileManager& files);
    ~ZipManager() override;
    ZipManager(const ZipManager&) = delete;
    ZipManager& operator=(const ZipManager&) = delete;

    void StartWorkers();
    void StopWorkers();
    void Enqueue(PipelineJob job);

    int UnCompress(Inflater& inflater, PipelineJob& job, Outcome* outcome);
    int Compress(const std::string& input, const std::string& output);

private:
    void UnzipAll();
    void RemovePayload(const std::string& payload) const;

    EngineContext& m_context;
    FileManager& m_files;
    BlockingQueue<PipelineJob> m_queue;
    std::vector<std::thread> m_threads;
};

} // namespace LibVex
