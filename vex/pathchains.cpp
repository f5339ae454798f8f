#include "pathchains.h"

#include "exceptionmanager.h"
#include "runcontrol.h"
#include "vexlog.h"

#include <set>

namespace LibVex {

PathChains::PathChains(ExceptionManager& exceptions, RunControl& control)
    : m_exceptions(exceptions), m_control(control)
{
}

std::vector<PipelineJob> PathChains::Arrange(std::vector<PipelineJob> jobs)
{
    std::vector<PipelineJob> ready;
    std::set<std::string> started;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (PipelineJob& job : jobs) {
        if (started.insert(job.record.relPath).second)
            ready.push_back(std::move(job));
        else
            m_waiting[job.record.relPath].push_back(std::move(job));
    }
    return ready;
}

std::optional<PipelineJob> PathChains::Next(const std::string& relPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_waiting.find(relPath);
    if (found == m_waiting.end())
        return std::nullopt;
    PipelineJob next = std::move(found->second.front());
    found->second.pop_front();
    if (found->second.empty())
        m_waiting.erase(found);
    return next;
}

void PathChains::Finished(const PipelineJob& job, bool ok)
{
    m_control.FileFinished(ok);
    bool baseIntact = ok;
    while (std::optional<PipelineJob> next = Next(job.record.relPath)) {
        if (baseIntact || !next->record.isDiff()) {
            if (m_start)
                m_start(std::move(*next));
            return;
        }
        VexLog::Info("LibVex::PathChains::Finished", "base broken, to the retry pass : [%d][%s] version %s",
                     next->record.num, next->record.folder.c_str(), next->version.c_str());
        m_exceptions.Push(next->record, next->version);
        m_control.DownloadFinished(); // never fetched
        m_control.FileFinished(false);
    }
}

size_t PathChains::Waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    for (const auto& chain : m_waiting)
        count += chain.second.size();
    return count;
}

void PathChains::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waiting.clear();
}

} // namespace LibVex
