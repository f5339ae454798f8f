#pragma once

#include "vex/handoffqueue.h"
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

    // Inflates job's payload into out, its product opened for writing.
    int UnCompress(Inflater& inflater, PipelineJob& job, const FileDescriptor& out, Outcome* outcome);
    int Compress(const std::string& input, const std::string& output);

private:
    void UnzipAll();
    void RemovePayload(const std::string& payload) const;
    bool PayloadDamaged(const PipelineJob& job, int result, const Outcome* outcome) const;
    int InflateWorkFile(Inflater& inflater, PipelineJob& job, const FileDescriptor& out, Outcome* outcome,
                        bool& whole);
    bool UnnamedProductsWork() const;
    // The product's file: unnamed in the target's folder where that works, else job.product.
    FileDescriptor OpenProduct(PipelineJob& job, bool& named) const;
    static size_t OutputSize(const PipelineJob& job);

    EngineContext& m_context;
    FileManager& m_files;
    HandOffQueue<PipelineJob> m_queue;
    std::vector<std::thread> m_threads;
    bool m_unnamed = false; // set at each start, before the workers run
};

} // namespace LibVex
