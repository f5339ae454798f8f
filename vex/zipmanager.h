#pragma once

#include "vex/blockingqueue.h"
#include "vex/enginecontext.h"
#include "vex/zlibinterface.h"

#include <thread>

namespace LibVex {

class FileManager;

// The two decompression workers: each gzip payload is inflated into a product file under
// "__map/tmp/" (hashed while written) and handed to the file worker for its check.
class ZipManager : public ZlibInterface
{
public:
    static constexpr int kWorkers = 2;

    ZipManager(EngineContext& context, FileManager& files);
    ~ZipManager() override;
    ZipManager(const ZipManager&) = delete;
    ZipManager& operator=(const ZipManager&) = delete;

    void StartWorkers();
    void StopWorkers();
    void Enqueue(PipelineJob job);

    int UnCompress(const std::string& input, const std::string& output, Outcome* outcome);
    int Compress(const std::string& input, const std::string& output);

private:
    void UnzipAll();

    EngineContext& m_context;
    FileManager& m_files;
    BlockingQueue<PipelineJob> m_queue;
    std::thread m_threads[kWorkers];
};

} // namespace LibVex
