#pragma once

#include "vex/libvexfacade.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vextest {

// Records every callback; waits for the one terminal state of a run (21, 22, or 0).
class RecordingHandler : public LibVex::LibVexCallBackHandler
{
public:
    void OnState(LibVex::downloadState state) override;
    void OnDownloadState(int64_t job, int64_t done, int64_t total) override;
    void OnError(LibVex::errorCode code, const char* text) override;
    void OnUnZipResult(bool ok, const char* folder, int code, int64_t original, int64_t packed) override;

    // The terminal state, or -1 when none came in time.
    int waitForEnd(int timeoutMs = 60000);
    bool waitForDownloads(int count, int timeoutMs = 60000);
    bool waitForState(int state, int timeoutMs = 60000);
    // Waits until count files are decompressed and in place.
    bool waitForPlaced(int count, int timeoutMs = 60000);
    std::vector<int> states() const;
    std::vector<int> errorCodes() const;
    // Each error with its text, in the order they came.
    std::vector<std::pair<int, std::string>> errors() const;
    int terminalCount() const;
    bool sawState(int state) const;
    void reset();

protected:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_states;
    std::vector<std::pair<int, std::string>> m_errors;
    int m_downloads = 0;
    int m_placed = 0;
    int m_terminals = 0;
    int m_last = -1;
};

// Gives the engine its record and handler and starts it.
void startEngine(LibVex::LibVexFacade& engine, LibVex::LibVexCallBackHandler& handler, LibVex::VexInfo info);

} // namespace vextest
