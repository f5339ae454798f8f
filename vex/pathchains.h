#pragma once

#include "vex/enginecontext.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace LibVex {

class ExceptionManager;
class RunControl;

// The files of several versions fetched in one pass. On each path one file at a time is on
// its way, in version order: the next one is fetched once the one before it is in place, so a
// diff is only ever applied to the base it was made against, while the files of every other
// path go on. When a file fails, the diffs queued behind it on its path fail with it (their
// base is broken; the retry pass fetches the path whole); a whole file behind it goes on.
class PathChains
{
public:
    using Start = std::function<void(PipelineJob)>;

    PathChains(ExceptionManager& exceptions, RunControl& control);

    void SetStart(Start start) { m_start = std::move(start); }
    // jobs: the work lists of the versions, in version order. Returns the jobs that may start
    // now, in their order; each of the others waits behind the earlier job of its path.
    std::vector<PipelineJob> Arrange(std::vector<PipelineJob> jobs);
    // The file is finished (in place when ok): counted for the pass, and the next file of its
    // path started or, when that is a diff and this file failed, failed in turn.
    void Finished(const PipelineJob& job, bool ok);
    size_t Waiting() const;
    void Clear();

private:
    std::optional<PipelineJob> Next(const std::string& relPath);

    ExceptionManager& m_exceptions;
    RunControl& m_control;
    Start m_start;
    mutable std::mutex m_mutex;
    std::map<std::string, std::deque<PipelineJob>> m_waiting; // by path, in version order
};

} // namespace LibVex
