#include "recordinghandler.h"

#include <algorithm>
#include <chrono>

namespace vextest {

void RecordingHandler::OnState(LibVex::downloadState state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int s = static_cast<int>(state);
    m_states.push_back(s);
    if (s == 21 || s == 22 || s == 0) {
        ++m_terminals;
        m_last = s;
    }
    m_changed.notify_all();
}

void RecordingHandler::OnDownloadState(int64_t, int64_t, int64_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_downloads;
    m_changed.notify_all();
}

void RecordingHandler::OnError(LibVex::errorCode code, const char* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_errors.emplace_back(static_cast<int>(code), text);
}

void RecordingHandler::OnUnZipResult(bool ok, const char*, int, int64_t, int64_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_placed += ok ? 1 : 0;
    m_changed.notify_all();
}

bool RecordingHandler::waitForPlaced(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_placed >= count; });
}

int RecordingHandler::waitForEnd(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_terminals > 0; });
    return m_terminals > 0 ? m_last : -1;
}

bool RecordingHandler::waitForDownloads(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_downloads >= count; });
}

bool RecordingHandler::waitForState(int state, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
    });
}

std::vector<int> RecordingHandler::states() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_states;
}

std::vector<std::pair<int, std::string>> RecordingHandler::errors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errors;
}

std::vector<int> RecordingHandler::errorCodes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> codes;
    for (const auto& error : m_errors)
        codes.push_back(error.first);
    return codes;
}

int RecordingHandler::terminalCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_terminals;
}

bool RecordingHandler::sawState(int state) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
}

void RecordingHandler::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states.clear();
    m_errors.clear();
    m_downloads = 0;
    m_placed = 0;
    m_terminals = 0;
    m_last = -1;
}

void startEngine(LibVex::LibVexFacade& engine, LibVex::LibVexCallBackHandler& handler, LibVex::VexInfo info)
{
    engine.SetInfo(info);
    engine.SetCallBack(&handler);
    engine.Start();
}

} // namespace vextest
