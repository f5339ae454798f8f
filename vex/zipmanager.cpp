#include "zipmanager.h"

#include "filedescriptor.h"
#include "filemanager.h"
#include "filereaper.h"
#include "infomanager.h"
#include "runcontrol.h"
#include "vexlog.h"

#include "platform/vexcore/sha256.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <zlib.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace LibVex {

namespace {

// Room to inflate into comes back within milliseconds (a file is inflated, hashed and written);
// waiting that long costs less than streaming through zlib at three times the CPU.
constexpr std::chrono::milliseconds kWaitForRoom{25};

} // namespace

ZipManager::ZipManager(EngineContext& context, FileManager& files) : m_context(context), m_files(files)
{
    Initialize();
}

ZipManager::~ZipManager() { StopWorkers(); }

void ZipManager::StartWorkers()
{
    SetRunning(true);
    SetAbortFlag(m_context.control->EndingFlag());
    m_queue.reopen();
    m_unnamed = UnnamedProductsWork();
    const int workers = std::max(1, m_context.decodeWorkers);
    for (int i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { UnzipAll(); });
}

void ZipManager::StopWorkers()
{
    SetRunning(false);
    m_queue.close();
    for (auto& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
    if (m_context.memory)
        m_context.memory->Trim(); // nothing holds a block once the workers are gone
}

void ZipManager::Enqueue(PipelineJob job) { m_queue.push(std::move(job)); }

int ZipManager::UnCompress(Inflater& inflater, PipelineJob& job, const FileDescriptor& out, Outcome* outcome)
{
    const bool inMemory = static_cast<bool>(job.data);
    bool whole = true; // inflated whole by libdeflate, not streamed by zlib
    int result = 0;
    if (inMemory) {
        // Inflated whole when the budget has room for the file, else streamed.
        const MemoryBudget::Block scratch =
            m_context.memory->Take(OutputSize(job), MemoryBudget::Use::Output, kWaitForRoom);
        whole = static_cast<bool>(scratch);
        result = whole ? inflater.InflateMemory(job.data.data(), job.data.size(), job.record.oriSize, scratch.data(),
                                                scratch.capacity(), out, outcome)
                       : inflater.InflateBuffer(job.data.data(), job.data.size(), out, job.record.oriSize, outcome);
        if (PayloadDamaged(job, result, outcome))
            result = kPayloadDamaged;
        job.data = MemoryBudget::Block();
    } else {
        result = InflateWorkFile(inflater, job, out, outcome, whole);
    }
    const char* input = inMemory ? "(memory)" : job.payload.c_str();
    const char* how = whole ? "whole" : "streamed";
    if (result == 0)
        VexLog::Info("LibVex::ZipManager::UnCompress", "ZIP DeCompress success : intput(%s), output(%s) %s", input,
                     job.product.c_str(), how);
    else
        VexLog::Info("LibVex::ZipManager::UnCompress", "ZIP DeCompress fail : result(%d), intput(%s), output(%s) %s",
                     result, input, job.product.c_str(), how);
    return result;
}

bool ZipManager::PayloadDamaged(const PipelineJob& job, int result, const Outcome* outcome) const
{
    if (!job.payloadUnhashed || result == -1 || result == kWriteFailed)
        return false; // hashed when it came, or stopped, or the disk failed: not the payload's doing
    if (result == 0 && outcome && VexCore::Sha256::sameHex(outcome->digest, job.record.oriHex))
        return false; // what it inflated to is the record's file: the payload served
    VexCore::Sha256 hash;
    hash.update(job.data.data(), job.data.size());
    if (VexCore::Sha256::sameHex(hash.hexDigest(), job.record.zipHex))
        return false; // the payload is the record's: the product's checks tell what went wrong
    m_context.info->PostError(ER_DOWNLOAD_SIZE, VexLog::Error(__FILE__, __LINE__, "[%d] download hash error %s",
                                                              ER_DOWNLOAD_SIZE, job.record.folder.c_str()));
    return true;
}

size_t ZipManager::OutputSize(const PipelineJob& job)
{
    return static_cast<size_t>(std::max<int64_t>(0, job.record.oriSize));
}

int ZipManager::InflateWorkFile(Inflater& inflater, PipelineJob& job, const FileDescriptor& out, Outcome* outcome,
                                bool& whole)
{
    const FileRecord& record = job.record;
    // A payload that went to the disk because the payloads' share was taken is most often
    // back in memory by now: read whole beside its inflated file, it goes through libdeflate
    // at a third of zlib's cost. Larger ones, and any when the budget is full, stream.
    MemoryBudget::Block room;
    if (m_context.memory && record.zipSize >= 0 && record.zipSize + record.oriSize <= m_context.memoryPayloadMax)
        room = m_context.memory->Take(static_cast<size_t>(record.zipSize) + OutputSize(job),
                                      MemoryBudget::Use::Output, kWaitForRoom);
    whole = static_cast<bool>(room);
    if (!room)
        return inflater.InflateFile(job.payload, out, record.oriSize, outcome);
    FileDescriptor in(::open(job.payload.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!in.valid())
        return 1;
    const auto zipSize = static_cast<size_t>(record.zipSize);
    size_t have = 0;
    while (have < zipSize) {
        const ssize_t n = ::pread(in.get(), room.data() + have, zipSize - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // shorter than its record: judged by the stream's end below
        have += static_cast<size_t>(n);
    }
    if (have == 0)
        return Z_DATA_ERROR;
    return inflater.InflateMemory(room.data(), have, record.oriSize, room.data() + zipSize,
                                  room.capacity() - zipSize, out, outcome);
}

int ZipManager::Compress(const std::string& input, const std::string& output)
{
    const int result = Deflate(input, output);
    if (result == 0)
        VexLog::Info("LibVex::ZipManager::Compress", "ZIP compress success : intput(%s), output(%s)", input.c_str(),
                     output.c_str());
    else
        VexLog::Info("LibVex::ZipManager::Compress", "ZIP compress fail : result(%d), intput(%s), output(%s)", result,
                     input.c_str(), output.c_str());
    return result;
}

void ZipManager::RemovePayload(const std::string& payload) const
{
    if (m_context.reaper)
        m_context.reaper->Unlink(payload);
    else
        ::unlink(payload.c_str());
}

bool ZipManager::UnnamedProductsWork() const
{
    // An unnamed file in the work folder, named afterwards through /proc: where either is
    // missing (a file system without O_TMPFILE, no /proc), products are named from the start.
    FileDescriptor probe(::open(m_context.tmpFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
    if (!probe.valid())
        return false;
    const std::string name = m_context.tmpFolder + "/__unnamed_probe";
    ::unlink(name.c_str());
    const std::string self = "/proc/self/fd/" + std::to_string(probe.get());
    const bool linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (linked)
        ::unlink(name.c_str());
    return linked;
}

FileDescriptor ZipManager::OpenProduct(PipelineJob& job, bool& named) const
{
    job.product = job.payload + ".out";
    // A product made unnamed in its target's own folder is named there in one step once it
    // is checked: no rename from the work folder into another folder, which the file system
    // does for one file at a time (one lock for the whole mount), and nothing left behind by
    // a run that ends meanwhile. A staged product (updater build) waits in the work folder.
    if (m_unnamed && !m_context.staging) {
        const std::string folder = fs::path(job.target).parent_path().string();
        FileDescriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0644));
        named = !unnamed.valid();
        if (unnamed.valid())
            return unnamed;
    }
    named = true;
    return Inflater::OpenOutput(job.product);
}

void ZipManager::UnzipAll()
{
    RunControl& control = *m_context.control;
    Inflater inflater; // this worker's buffers, made once
    inflater.SetCancel([this] { return Cancelled(); });
    while (auto item = m_queue.pop()) {
        PipelineJob job = std::move(*item);
        if (!control.WaitWhilePaused())
            continue;
        const bool payloadFile = !job.data;
        Outcome outcome;
        bool named = true;
        FileDescriptor out = OpenProduct(job, named);
        job.code = out.valid() ? UnCompress(inflater, job, out, &outcome) : Inflater::OpenFailed(&outcome);
        if (job.code == -1 && control.Ending())
            continue; // stopped: the payload stays for the next run
        if (job.code == 0 && named && out.CloseChecked() != 0) {
            outcome.writeErrno = errno;
            job.code = Inflater::kWriteFailed;
        }
        if (!named && job.code == 0)
            job.productFile = std::move(out);
        job.writeErrno = outcome.writeErrno;
        job.digest = outcome.digest;
        if (payloadFile)
            RemovePayload(job.payload);
        if (job.code != 0 && named)
            ::unlink(job.product.c_str());
        m_files.CheckResult(job);
    }
}

} // namespace LibVex
