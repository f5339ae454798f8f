#pragma once

#include "vex/callbackdispatcher.h"
#include "vex/vextypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace LibVex {

// State holder of the engine: the main and retry-pass states, the progress counters and the
// collected error texts. Every report goes to the handler through the dispatcher.
class InfoManager
{
public:
    explicit InfoManager(CallbackDispatcher& dispatcher);

    void SetState(downloadState state);
    downloadState State() const { return static_cast<downloadState>(m_state.load()); }
    // The retry pass's own states (16-18), logged apart from the main state.
    void SetExceptionState(downloadState state);
    downloadState ExceptionState() const { return static_cast<downloadState>(m_exceptionState.load()); }
    void PostCompleted(); // 22, the end of a completed run

    // Pause shows state 2; resume shows again what was shown before.
    void ShowPause();
    void ShowResume();

    void PostError(errorCode code, const std::string& text);
    void AddError(const std::string& text);
    void ClearErrors();
    errorListInfo ErrorList();

    void ResetProgress(int64_t jobSize, int64_t dataSize);
    void AddDownloaded(int64_t bytes, bool report);
    void GrowJob(int64_t bytes) { m_jobSize.fetch_add(bytes); }
    int64_t JobSize() const { return m_jobSize.load(); }
    int64_t Downloaded() const { return m_done.load(); }
    void PostCheckProgress(int64_t total, int64_t done);

    void PostMetaData(bool ok, const std::string& address, int files);
    void PostUnzipResult(bool ok, const std::string& folder, int code, int64_t original, int64_t packed);
    void PostDiffResult(bool ok, const std::string& folder, int code);

private:
    void PostState(int state);

    CallbackDispatcher& m_dispatcher;
    std::atomic<int> m_state{ready};
    std::atomic<int> m_exceptionState{ready};
    std::atomic<int> m_beforePause{-1};
    std::atomic<int64_t> m_jobSize{0};
    std::atomic<int64_t> m_dataSize{0};
    std::atomic<int64_t> m_done{0};

    std::mutex m_progressMutex;
    std::mutex m_errorMutex;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_handedOut; // the copy behind the last ErrorList()
    std::vector<char*> m_handedOutPointers;
};

} // namespace LibVex
