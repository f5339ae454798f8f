#include "zipmanager.h"

#include "filemanager.h"
#include "filereaper.h"
#include "runcontrol.h"
#include "vexlog.h"

#include <algorithm>
#include <unistd.h>

namespace LibVex {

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
}

void ZipManager::Enqueue(PipelineJob job) { m_queue.push(std::move(job)); }

int ZipManager::UnCompress(Inflater& inflater, PipelineJob& job, Outcome* outcome)
{
    const bool inMemory = static_cast<bool>(job.memory);
    int result = 0;
    if (inMemory) {
        PageBuffer scratch = m_context.memory->Take(static_cast<size_t>(job.record.oriSize));
        result = inflater.InflateMemory(job.data, job.record.oriSize, scratch, job.product, outcome);
        // The room goes back first, so that the budget can keep both buffers for the next files.
        job.memory = MemoryBudget::Lease();
        m_context.memory->GiveBack(std::move(scratch));
        m_context.memory->GiveBack(std::move(job.data));
    } else {
        result = inflater.InflateFile(job.payload, job.product, job.record.oriSize, outcome);
    }
    const char* input = inMemory ? "(memory)" : job.payload.c_str();
    if (result == 0)
        VexLog::Info("LibVex::ZipManager::UnCompress", "ZIP DeCompress success : intput(%s), output(%s)", input,
                     job.product.c_str());
    else
        VexLog::Info("LibVex::ZipManager::UnCompress", "ZIP DeCompress fail : result(%d), intput(%s), output(%s)",
                     result, input, job.product.c_str());
    return result;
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

void ZipManager::UnzipAll()
{
    RunControl& control = *m_context.control;
    Inflater inflater; // this worker's buffers, made once
    inflater.SetCancel([this] { return Cancelled(); });
    while (auto item = m_queue.pop()) {
        PipelineJob job = std::move(*item);
        if (!control.WaitWhilePaused())
            continue;
        job.product = job.payload + ".out";
        const bool payloadFile = !job.memory;
        Outcome outcome;
        job.code = UnCompress(inflater, job, &outcome);
        if (job.code == -1 && control.Ending())
            continue; // stopped: the payload stays for the next run
        job.writeErrno = outcome.writeErrno;
        job.digest = outcome.digest;
        if (payloadFile)
            RemovePayload(job.payload);
        if (job.code != 0)
            ::unlink(job.product.c_str());
        m_files.CheckResult(job);
    }
}

} // namespace LibVex
