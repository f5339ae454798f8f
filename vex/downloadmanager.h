#pragma once

#include "vex/enginecontext.h"
#include "vex/largestfirstqueue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace http {
class HttpClient;
}

namespace LibVex {

class DiffManager;
class ZipManager;

// The download workers, as many as the run's context says, all fed from one queue. Each owns
// one HTTP client (one kept-alive connection) and hashes payloads as they arrive: a small
// gzip payload goes into memory (within the run's memory budget), any other under
// "__map/tmp/", where a partial payload is resumed with a Range request. Checked payloads go
// on to decompression or diff decoding.
class DownloadManager
{
public:
    static constexpr int kTransferAttempts = 4;
    // Files between download and placement at once: a few per decoder keep every decoder fed.
    static constexpr int kInFlightPerDecoder = 4;
    static constexpr size_t kMinInFlight = 16;

    DownloadManager(EngineContext& context, ZipManager& zip, DiffManager& diff);
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    struct Plan
    {
        std::vector<PipelineJob> jobs;
        int64_t alreadyDone = 0; // payload bytes of files finished by an earlier run
        // Paths whose diff an earlier run put in place without noting it (found by their hash).
        std::set<std::string> foundCurrent;
    };
    using JobSink = std::function<void(PipelineJob)>;
    // The work list of one version: folders created, finished and unchanged files skipped,
    // files of the except list handed to the retry pass. take, when given, gets each file the
    // moment its folder is made and it is known to be needed (plan.jobs stays empty), and the
    // list ends early once the run is ending.
    Plan CheckMeta(const MetaDocument& meta, const std::string& version, int64_t baseVersion, bool wholeFiles,
                   bool takeEarlierExcepts, const JobSink& take = JobSink());
    // The order files are fetched in: the most work first, so that no big file is left to one
    // worker at the end. A diff's work is the file it makes (its base read, the result written
    // and hashed), a whole file's its payload.
    static int64_t WorkSize(const FileRecord& record)
    {
        return record.isDiff() ? record.oriSize : record.payloadSize();
    }

    void StartWorkers();
    void StopWorkers();
    void Enqueue(PipelineJob job);
    size_t InFlight() const { return m_window.InFlight(); }

    // Set once a work list queued the updater's own program (updater build); never cleared.
    bool SelfUpdateQueued() const { return m_selfUpdateQueued.load(); }

    std::string PayloadUrl(const FileRecord& record) const;
    std::string PayloadPath(const FileRecord& record) const;

private:
    enum class Fetch { Done, Refused, Stopped };
    void Worker(int index);
    Fetch FetchPayload(http::HttpClient& client, PipelineJob& job);
    bool TargetAlreadyCurrent(const FileRecord& record) const;
    // The updater build's choice for one file record: true when it needs no download (the
    // installed file or a product an earlier run staged is proven right by its SHA-256).
    bool StagedWithoutDownload(const FileRecord& record, bool unchanged, Plan& plan);
    // Takes the payload's room in the memory budget and its buffer; false: the work folder.
    bool HoldInMemory(PipelineJob& job) const;

    EngineContext& m_context;
    ZipManager& m_zip;
    DiffManager& m_diff;
    LargestFirstQueue<PipelineJob> m_queue;
    InFlightWindow m_window;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_selfUpdateQueued{false};
    std::atomic<bool> m_diffsListed{false}; // this run's passes hold diffs
};

} // namespace LibVex
