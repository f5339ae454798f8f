#include "diffmanager.h"

#include "filemanager.h"
#include "filereaper.h"
#include "runcontrol.h"
#include "vexlog.h"

#include "platform/vexcore/vexfacade.h"

#include <algorithm>
#include <unistd.h>

namespace LibVex {

DiffManager::DiffManager(EngineContext& context, FileManager& files) : m_context(context), m_files(files) {}

DiffManager::~DiffManager() { StopWorkers(); }

void DiffManager::StartWorkers()
{
    m_queue.reopen();
    const int workers = std::max(1, m_context.diffWorkers);
    for (int i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { Run(); });
}

void DiffManager::StopWorkers()
{
    m_queue.close();
    for (auto& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
}

void DiffManager::Enqueue(PipelineJob job) { m_queue.push(std::move(job)); }

void DiffManager::Run()
{
    while (auto item = m_queue.pop()) {
        PipelineJob job = std::move(*item);
        if (!m_context.control->WaitWhilePaused())
            continue;
        Decode(job);
        if (job.code == static_cast<int>(VexCore::DecodeResult::Aborted) && m_context.control->Ending())
            continue;
        m_files.CheckResult(job);
    }
}

void DiffManager::Decode(PipelineJob& job)
{
    job.product = job.payload + ".out";
    VexCore::DecodeResult result = VexCore::DecodeResult::BaseUnreadable;
    // The base must be a file of the root; a link out of it is not read.
    if (m_context.guard.Inside(job.target)) {
        VexCore::DecodeExpectation expect;
        expect.size = job.record.oriSize;
        expect.sha256Hex = job.record.oriHex;
        result = VexCore::VexFacade::Decode(job.payload, job.target, job.product, expect,
                                            m_context.control->EndingFlag());
    }
    job.code = static_cast<int>(result);
    if (result == VexCore::DecodeResult::Aborted && m_context.control->Ending())
        return; // the diff stays for the next run
    if (result != VexCore::DecodeResult::Ok)
        VexLog::Info("LibVex::DiffManager::Decode", "diff decode fail : %s (%s)", job.record.folder.c_str(),
                     VexCore::decodeResultText(result));
    if (m_context.reaper)
        m_context.reaper->Unlink(job.payload);
    else
        ::unlink(job.payload.c_str());
}

} // namespace LibVex
