#pragma once

#include "vex/vextypes.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace LibVex {

// What every engine thread consults: the run state (0 paused, 1 running, 2 stopping), the
// first fatal error of the run, and the count of files still open in the current pass.
class RunControl
{
public:
    enum RunState { Paused = 0, Running = 1, Stopping = 2 };

    void Reset(); // a new run: running, no error
    void SetRunState(int state);
    int RunState() const { return m_runState.load(); }
    bool StopRequested() const { return m_runState.load() == Stopping; }
    // Stop requested or a fatal error raised: the run is ending.
    bool Ending() const { return StopRequested() || m_failed.load(); }

    // Blocks while paused; false when the run is ending.
    bool WaitWhilePaused();
    // Sleeps up to ms; false when the run is ending meanwhile.
    bool Sleep(int ms);
    // Raised while paused or ending, so that transfers and decoders let go at once.
    const std::atomic<bool>* AbortFlag() const { return &m_abort; }
    // Raised only when the run is ending (stop or fatal error), for work that a pause must not cut.
    const std::atomic<bool>* EndingFlag() const { return &m_ending; }

    // The first fatal error wins; later ones are only logged by their callers.
    bool Fail(errorCode code, const std::string& text);
    bool Failed() const { return m_failed.load(); }
    errorCode FailCode() const;
    std::string FailText() const;

    void BeginPass(size_t files, bool retryPass);
    // A pass whose files are still being listed while the first ones go through: it cannot end
    // before EndListing, whatever has finished by then. AddToPass counts each file listed.
    void BeginListedPass(bool retryPass);
    void AddToPass();
    void EndListing();
    void FileFinished(bool ok);
    void DownloadFinished();
    size_t FilesLeft() const;
    size_t DownloadsLeft() const;
    bool RetryPass() const { return m_retryPass.load(); }
    bool PassHadFailure() const { return m_passFailed.load(); }
    // Waits until every file of the pass is finished (true) or the run is ending (false).
    bool WaitForPass();
    // Waits until every download of the pass is finished; false when the run is ending.
    bool WaitForDownloads();

private:
    void Wake();

    std::atomic<int> m_runState{Paused};
    std::atomic<bool> m_abort{true};
    std::atomic<bool> m_ending{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_retryPass{false};
    std::atomic<bool> m_passFailed{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    errorCode m_failCode = ER_REQUEST_SETUP;
    std::string m_failText;
    size_t m_filesLeft = 0;
    size_t m_downloadsLeft = 0;
};

} // namespace LibVex
