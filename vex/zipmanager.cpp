#include "zipmanager.h"

#include "filemanager.h"
#include "runcontrol.h"
#include "vexlog.h"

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
    for (auto& thread : m_threads)
        thread = std::thread([this] { UnzipAll(); });
}

void ZipManager::StopWorkers()
{
    SetRunning(false);
    m_queue.close();
    for (auto& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
}

void ZipManager::Enqueue(PipelineJob job) { m_queue.push(std::move(job)); }

int ZipManager::UnCompress(const std::string& input, const std::string& output, Outcome* outcome)
{
    const int result = Inflate(input, output, outcome);
    if (result == 0)
        VexLog::Info("LibVex::ZipManager::UnCompress", "ZIP DeCompress success : intput(%s), output(%s)", input.c_str(),
                     output.c_str());
    else
        VexLog::Info("LibVex::ZipManager::UnCompress", "ZIP DeCompress fail : result(%d), intput(%s), output(%s)",
                     result, input.c_str(), output.c_str());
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

void ZipManager::UnzipAll()
{
    RunControl& control = *m_context.control;
    while (auto item = m_queue.pop()) {
        PipelineJob job = std::move(*item);
        if (!control.WaitWhilePaused())
            continue;
        job.product = job.payload + ".out";
        Outcome outcome;
        job.code = UnCompress(job.payload, job.product, &outcome);
        if (job.code == -1 && control.Ending())
            continue; // stopped: the payload stays for the next run
        job.writeErrno = outcome.writeErrno;
        job.digest = outcome.digest;
        ::unlink(job.payload.c_str());
        if (job.code != 0)
            ::unlink(job.product.c_str());
        m_files.Enqueue(std::move(job));
    }
}

} // namespace LibVex
