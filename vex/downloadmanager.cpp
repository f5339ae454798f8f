#include "downloadmanager.h"

#include "diffmanager.h"
#include "exceptionmanager.h"
#include "filedescriptor.h"
#include "infomanager.h"
#include "pathchains.h"
#include "runcontrol.h"
#include "vexlog.h"
#include "worklists.h"
#include "zipmanager.h"

#ifdef VEX_UPDATER_BUILD
#include "updater/stagingarea.h"
#include "updater/updatersettings.h"
#endif

#include "platform/http/httpclient.h"
#include "platform/vexcore/sha256.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace LibVex {

namespace {

constexpr const char* kWhere = "LibVex::DownloadManager";

#ifdef VEX_UPDATER_BUILD
// The client's own program files: a meta document whose two hashes disagree is refused whole.
constexpr bool kMemoryPayloadsJudgedByProduct = false;
#else
constexpr bool kMemoryPayloadsJudgedByProduct = true;
#endif

// Writes a payload at the end of its partial file, or into its buffer, and hashes it on the
// way when a hash is given. The meta document gives the payload's size, so a server that sends
// more is cut off before the excess reaches the disk or memory.
class PayloadSink : public http::DownloadSink
{
public:
    PayloadSink(const FileDescriptor& file, MemoryBudget::Block* memory, VexCore::Sha256* hash, int64_t size,
                int64_t limit)
        : m_file(file), m_memory(memory), m_hash(hash), m_size(size), m_limit(limit)
    {
    }

    bool begin(bool resumed) override
    {
        if (!resumed && m_size > 0) {
            // The server sent the whole file instead of the rest of it: start over.
            if (m_memory) {
                m_memory->clear();
            } else if (ftruncate(m_file.get(), 0) != 0 || lseek(m_file.get(), 0, SEEK_SET) < 0) {
                m_error = errno;
                return false;
            }
            if (m_hash)
                m_hash->reset();
            m_size = 0;
        }
        return true;
    }

    bool write(const char* data, size_t size) override
    {
        if (static_cast<int64_t>(size) > m_limit - m_size) {
            m_oversize = true;
            return false;
        }
        if (m_memory)
            m_memory->append(data, size); // fits: the buffer holds the record's size
        else if (!m_file.WriteAll(data, size, m_error))
            return false;
        if (m_hash)
            m_hash->update(data, size);
        m_size += static_cast<int64_t>(size);
        return true;
    }

    int64_t size() const { return m_size; }
    int error() const { return m_error; }
    bool oversize() const { return m_oversize; }

private:
    const FileDescriptor& m_file;
    MemoryBudget::Block* m_memory;
    VexCore::Sha256* m_hash;
    int64_t m_size;
    int64_t m_limit;
    int m_error = 0;
    bool m_oversize = false;
};

int64_t sizeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// Feeds the part an earlier run already fetched into the hash.
bool hashPrefix(int fd, int64_t size, VexCore::Sha256& hash)
{
    std::vector<char> buffer(1 << 20);
    int64_t left = size;
    off_t at = 0;
    while (left > 0) {
        const ssize_t n = ::pread(fd, buffer.data(), static_cast<size_t>(std::min<int64_t>(left, buffer.size())), at);
        if (n <= 0)
            return false;
        hash.update(buffer.data(), static_cast<size_t>(n));
        left -= n;
        at += n;
    }
    return true;
}

std::string encodePath(const std::string& relative)
{
    std::string out;
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        out += "/" + http::HttpClient::encode(relative.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

DownloadManager::DownloadManager(EngineContext& context, ZipManager& zip, DiffManager& diff)
    : m_context(context), m_zip(zip), m_diff(diff)
{
}

DownloadManager::~DownloadManager() { StopWorkers(); }

std::string DownloadManager::PayloadUrl(const FileRecord& record) const
{
    return m_context.downloadBase + "/" + std::to_string(m_context.service) + "/" + std::to_string(record.fileVer)
           + encodePath(record.relPath) + "." + record.zip;
}

std::string DownloadManager::PayloadPath(const FileRecord& record) const
{
    // Named after what it is, so payloads of different versions or kinds never meet.
    VexCore::Sha256 name;
    const std::string identity = std::to_string(record.fileVer) + "/" + record.relPath + "." + record.zip;
    name.update(identity.data(), identity.size());
    return m_context.tmpFolder + "/" + name.hexDigest().substr(0, 32) + "." + record.zip;
}

bool DownloadManager::TargetAlreadyCurrent(const FileRecord& record) const
{
    const std::string target = m_context.guard.Full(record.relPath).string();
    if (sizeOf(target) != record.oriSize || !m_context.guard.Inside(target))
        return false;
    return VexCore::Sha256::sameHex(VexCore::Sha256::ofFile(target), record.oriHex);
}

bool DownloadManager::StagedWithoutDownload(const FileRecord& record, bool unchanged, Plan& plan)
{
#ifdef VEX_UPDATER_BUILD
    const char* where = "LibVex::DownloadManager::CheckMeta";
    // Nothing a killed run left counts unless its bytes are proven right: an unchanged file
    // that is missing or damaged is fetched again (or every later final check would fail),
    // and a product staged by an earlier run is taken only when its hash matches.
    if (unchanged && TargetAlreadyCurrent(record)) {
        VexLog::Info(where, "pass low version file [%d][%s]", record.num, record.folder.c_str());
        return true;
    }
    const std::string product = PayloadPath(record) + ".out";
    if (sizeOf(product) == record.oriSize
        && VexCore::Sha256::sameHex(VexCore::Sha256::ofFile(product), record.oriHex)) {
        VexLog::Info(where, "pass staged file [%d][%s]", record.num, record.folder.c_str());
        m_context.staging->Add(record.relPath, product, record.mode);
        if (UpdaterSettings::IsSelfProgram(record.relPath))
            m_selfUpdateQueued.store(true);
        plan.alreadyDone += record.payloadSize();
        return true;
    }
    if (unchanged)
        VexLog::Info(where, "repair file [%d][%s]", record.num, record.folder.c_str());
#else
    (void)record;
    (void)unchanged;
    (void)plan;
#endif
    return false;
}

DownloadManager::Plan DownloadManager::CheckMeta(const MetaDocument& meta, const std::string& version,
                                                 int64_t baseVersion, bool wholeFiles, bool takeEarlierExcepts,
                                                 const JobSink& take)
{
    Plan plan;
    const char* where = "LibVex::DownloadManager::CheckMeta";
    std::set<std::string> prepared;
    if (!take)
        plan.jobs.reserve(meta.files.size()); // a job is large: moved once each, not at every growth
    for (const FileRecord& original : meta.files) {
        if (take && m_context.control->Ending())
            break; // what is handed over is already being dropped by the workers
        if (original.isDir()) {
#ifdef VEX_UPDATER_BUILD
            if (m_context.staging) {
                m_context.staging->AddFolder(original.relPath); // made by the swap, undone with it
                continue;
            }
#endif
            if (m_context.guard.PrepareFolder(original.relPath))
                VexLog::Info(where, "create directory : %s", original.folder.c_str());
            else
                m_context.info->AddError(
                    VexLog::Error(__FILE__, __LINE__, "create directory fail : %s", original.folder.c_str()));
            continue;
        }
        if (!original.isFile())
            continue;
        const FileRecord record = wholeFiles || baseVersion == 0 ? original.asWholeFile() : original;
        if (takeEarlierExcepts && m_context.lists->EarlierExcepts().count({version, record.num})) {
            VexLog::Info(where, "EXIST exceptfile list add :%d", record.num);
            m_context.exceptions->Push(record, version);
            continue;
        }
        const bool unchanged = record.fileVer <= baseVersion;
        const bool staged = m_context.staging != nullptr;
        if (staged && StagedWithoutDownload(record, unchanged, plan))
            continue;
        if (unchanged && !staged) {
            VexLog::Info(where, "pass low version file [%d][%s]", record.num, record.folder.c_str());
            continue;
        }
        if (!staged && m_context.lists->IsPlaced(version, record.num)) {
            VexLog::Info(where, "pass complete file list : [%d][%s]", record.num, record.folder.c_str());
            plan.alreadyDone += record.payloadSize();
            continue;
        }
        if (record.isDiff() && m_context.exceptions->Contains(record.relPath)) {
            // Its base is already broken; the retry pass fetches it whole.
            m_context.exceptions->Push(record, version);
            continue;
        }
        // A run killed between putting a file in place and noting it leaves the file current.
        if (record.isDiff() && m_context.lists->WasResumed() && TargetAlreadyCurrent(record)) {
            m_context.lists->Append(WorkLists::Journal::Patched, version, record.num);
            plan.alreadyDone += record.payloadSize();
            plan.foundCurrent.insert(record.relPath);
            continue;
        }
        // Each folder is checked once per work list; the worker that places the file checks it
        // again before the rename.
        // A staged file's folders are made by the swap, which checks them again.
        const std::string parent = fs::path(record.relPath).parent_path().string();
        if (!m_context.staging && !prepared.count(parent) && !m_context.guard.PrepareParent(record.relPath)) {
            m_context.info->AddError(
                VexLog::Error(__FILE__, __LINE__, "create directory fail : %s", record.folder.c_str()));
            m_context.exceptions->Push(record, version);
            continue;
        }
        prepared.insert(parent);
        VexLog::Info(where, "add file list : [%d][%s]", record.num, record.folder.c_str());
#ifdef VEX_UPDATER_BUILD
        if (UpdaterSettings::IsSelfProgram(record.relPath))
            m_selfUpdateQueued.store(true);
#endif
        PipelineJob job;
        job.record = record;
        job.version = version;
        job.stage = record.isDiff() ? PipelineJob::Stage::Diff : PipelineJob::Stage::Unzip;
        job.payload = PayloadPath(record);
        job.target = m_context.guard.Full(record.relPath).string();
        if (take)
            take(std::move(job));
        else
            plan.jobs.push_back(std::move(job));
    }
    return plan;
}

void DownloadManager::StartWorkers()
{
    m_queue.reopen();
    m_diffsListed.store(false);
    const int decoders = std::max(1, m_context.decodeWorkers) + std::max(1, m_context.diffWorkers);
    m_window.Open(std::max<size_t>(kMinInFlight, static_cast<size_t>(kInFlightPerDecoder * decoders)));
    const int workers = std::max(1, m_context.downloadWorkers);
    for (int i = 0; i < workers; ++i)
        m_threads.emplace_back([this, i] { Worker(i); });
}

void DownloadManager::StopWorkers()
{
    m_window.Close();
    m_queue.close();
    for (auto& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
}

void DownloadManager::Enqueue(PipelineJob job)
{
    if (job.stage == PipelineJob::Stage::Diff)
        m_diffsListed.store(true);
    const int64_t work = WorkSize(job.record);
    m_queue.push(std::move(job), work);
}

void DownloadManager::Worker(int index)
{
    http::HttpClient client(m_context.http);
    client.setAbortFlag(m_context.control->AbortFlag());
    RunControl& control = *m_context.control;
    // A small file costs the server a look at its disk (the file's entry, its first block) and
    // the decoders little; a large one costs the line and the cores. Largest first alone left
    // the cores idle at the end while the last hundreds of small files came one look at a time:
    // three streams in eight take the smallest first and spread those looks over the run, and
    // the two ends meet in the middle. A pass with diffs keeps to the largest first, the order
    // their bases are read ahead in.
    const bool smallFirst = index < m_context.downloadWorkers * 3 / 8;
    while (auto item = m_queue.pop(smallFirst && !m_diffsListed.load())) {
        PipelineJob job = std::move(*item);
        job.worker = index;
        job.slot = m_window.Acquire(); // waits while the decoders are behind
        if (!job.slot || !control.WaitWhilePaused())
            continue;
        const Fetch result = FetchPayload(client, job);
        if (result == Fetch::Stopped)
            continue;
        control.DownloadFinished();
        if (result == Fetch::Refused) {
            m_context.exceptions->Push(job.record, job.version);
            if (m_context.chains)
                m_context.chains->Finished(job, false);
            else
                control.FileFinished(false);
            continue;
        }
        m_context.info->AddDownloaded(job.record.payloadSize(), true);
        m_context.lists->Append(job.retryPass ? WorkLists::Journal::RetryDownloaded : WorkLists::Journal::Downloaded,
                                job.version, job.record.num);
        if (job.stage == PipelineJob::Stage::Diff)
            m_diff.Enqueue(std::move(job));
        else
            m_zip.Enqueue(std::move(job));
    }
}

bool DownloadManager::HoldInMemory(PipelineJob& job) const
{
    const FileRecord& record = job.record;
    // A partial payload of an earlier run is resumed where it lies.
    if (!m_context.memory || record.zip != "gz" || sizeOf(job.payload) >= 0
        || record.zipSize + record.oriSize > m_context.memoryPayloadMax)
        return false;
    // A stream never waits for memory: when the payloads' share is taken, the payload goes to
    // the disk. The room to inflate it into is taken by its decoder, only while it inflates.
    job.data = m_context.memory->TryTake(static_cast<size_t>(record.zipSize), MemoryBudget::Use::Payload);
    return static_cast<bool>(job.data);
}

DownloadManager::Fetch DownloadManager::FetchPayload(http::HttpClient& client, PipelineJob& job)
{
    const FileRecord& record = job.record;
    RunControl& control = *m_context.control;
    InfoManager& info = *m_context.info;
    const int64_t expected = record.payloadSize();
    const std::string url = PayloadUrl(record);

    const bool inMemory = HoldInMemory(job);
    if (control.Ending())
        return Fetch::Stopped;
    VexCore::Sha256 hash;
    int64_t have = 0;
    FileDescriptor file(inMemory ? -1 : ::open(job.payload.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!inMemory) {
        if (!file.valid()) {
            const int error = errno;
            control.Fail(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "[%d] download file open fail %s : %d", ER_WRITE,
                                                 record.folder.c_str(), error));
            return Fetch::Stopped;
        }
        have = sizeOf(job.payload);
        if (have > expected || !hashPrefix(file.get(), have, hash)) {
            hash.reset();
            have = 0;
            if (ftruncate(file.get(), 0) != 0) {
                control.Fail(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "[%d] download file truncate fail %s",
                                                     ER_WRITE, record.folder.c_str()));
                return Fetch::Stopped;
            }
        }
        lseek(file.get(), have, SEEK_SET);
    }
    // A game's payload held in memory is judged by what it inflates to, whose hash its decoder
    // checks anyway: hashing it here too would cost a third of the install's hashing. Its own
    // hash is asked only when that check fails (ZipManager), so a damaged download is still told
    // as one. A payload in the work folder may be resumed by a later run and is hashed as it comes.
    job.payloadUnhashed = inMemory && kMemoryPayloadsJudgedByProduct;
    PayloadSink sink(file, inMemory ? &job.data : nullptr, job.payloadUnhashed ? nullptr : &hash, have, expected);

    int attempts = 0;
    while (sink.size() < expected) {
        const http::HttpResult result = client.download(url, sink.size(), sink);
        if (result.ok())
            break;
        using Status = http::HttpResult::Status;
        if (result.status == Status::Aborted) {
            if (!control.WaitWhilePaused())
                return Fetch::Stopped;
            continue; // paused meanwhile: go on from where the transfer stopped
        }
        if (result.status == Status::WriteFailed && sink.oversize())
            break; // judged as a wrong size below
        if (result.status == Status::WriteFailed) {
            const int error = sink.error();
            const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
            control.Fail(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "[%d] download write error %s : %d%s", ER_WRITE,
                                                 record.folder.c_str(), error, full ? " (disk full)" : ""));
            return Fetch::Stopped;
        }
        if (result.status == Status::BadRequest) {
            control.Fail(ER_REQUEST_SETUP, VexLog::Error(__FILE__, __LINE__, "[%d] download address error %s",
                                                         ER_REQUEST_SETUP, http::HttpClient::loggable(url).c_str()));
            return Fetch::Stopped;
        }
        const bool httpError = result.status == Status::HttpError;
        const bool retryable = result.transient() || result.httpCode == 416;
        if (++attempts >= kTransferAttempts || !retryable) {
            if (httpError) {
                info.PostError(ER_DOWNLOAD_SIZE,
                               VexLog::Error(__FILE__, __LINE__, "[%d] download http status %ld %s", ER_DOWNLOAD_SIZE,
                                             result.httpCode, record.folder.c_str()));
                ::unlink(job.payload.c_str());
                return Fetch::Refused;
            }
            control.Fail(ER_CONNECTION, VexLog::Error(__FILE__, __LINE__, "[%d] download connection error %s : %s",
                                                      ER_CONNECTION, record.folder.c_str(), result.message.c_str()));
            return Fetch::Stopped;
        }
        VexLog::Info(kWhere, "retry download [%d][%s] attempt %d : %s", record.num, record.folder.c_str(), attempts,
                     result.message.c_str());
        if (result.httpCode == 416) {
            sink.begin(false); // our partial file no longer fits the server's: start over
        }
        if (!control.Sleep(200 * attempts))
            return Fetch::Stopped;
    }
    if (control.Ending())
        return Fetch::Stopped;

    if (sink.oversize() || sink.size() != expected) {
        info.PostError(ER_DOWNLOAD_SIZE,
                       VexLog::Error(__FILE__, __LINE__, "[%d] download size error %s : %lld[downsize:%lld][retry:%d]",
                                     ER_DOWNLOAD_SIZE, record.folder.c_str(), static_cast<long long>(expected),
                                     static_cast<long long>(sink.size()), attempts));
        ::unlink(job.payload.c_str());
        return Fetch::Refused;
    }
    // A diff payload is judged by what it decodes to; a gzip payload on the disk by its own hash.
    if (record.zip == "gz" && !job.payloadUnhashed && !VexCore::Sha256::sameHex(hash.hexDigest(), record.zipHex)) {
        info.PostError(ER_DOWNLOAD_SIZE, VexLog::Error(__FILE__, __LINE__, "[%d] download hash error %s",
                                                       ER_DOWNLOAD_SIZE, record.folder.c_str()));
        ::unlink(job.payload.c_str());
        return Fetch::Refused;
    }
    VexLog::Info(kWhere, "download complete [%d][%s] %lld", record.num, record.folder.c_str(),
                 static_cast<long long>(expected));
    return Fetch::Done;
}

} // namespace LibVex
