#include "runcontrol.h"

#include <chrono>

namespace LibVex {

void RunControl::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed.store(false);
    m_failText.clear();
    m_filesLeft = 0;
    m_downloadsLeft = 0;
    m_retryPass.store(false);
    m_passFailed.store(false);
    m_runState.store(Running);
    m_abort.store(false);
    m_ending.store(false);
}

void RunControl::SetRunState(int state)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A stop is final for the run; only a new run (Reset) leaves it.
        if (m_runState.load() == Stopping)
            return;
        m_runState.store(state);
        m_abort.store(state != Running || m_failed.load());
        m_ending.store(state == Stopping || m_failed.load());
    }
    Wake();
}

void RunControl::Wake() { m_changed.notify_all(); }

bool RunControl::WaitWhilePaused()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_runState.load() != Paused || m_failed.load(); });
    return !Ending();
}

bool RunControl::Sleep(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Ending(); });
    return !Ending();
}

bool RunControl::Fail(errorCode code, const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failed.load())
            return false;
        m_failCode = code;
        m_failText = text;
        m_failed.store(true);
        m_abort.store(true);
        m_ending.store(true);
    }
    Wake();
    return true;
}

errorCode RunControl::FailCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failCode;
}

std::string RunControl::FailText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failText;
}

void RunControl::BeginPass(size_t files, bool retryPass)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filesLeft = files;
    m_downloadsLeft = files;
    m_retryPass.store(retryPass);
    m_passFailed.store(false);
}

void RunControl::BeginListedPass(bool retryPass)
{
    // The listing itself counts as one file and one download until it ends.
    BeginPass(1, retryPass);
}

void RunControl::AddToPass()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_filesLeft;
    ++m_downloadsLeft;
}

void RunControl::EndListing()
{
    DownloadFinished();
    FileFinished(true);
}

void RunControl::FileFinished(bool ok)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!ok)
            m_passFailed.store(true);
        if (m_filesLeft > 0)
            --m_filesLeft;
    }
    Wake();
}

void RunControl::DownloadFinished()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_downloadsLeft > 0)
            --m_downloadsLeft;
    }
    Wake();
}

size_t RunControl::FilesLeft() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filesLeft;
}

size_t RunControl::DownloadsLeft() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_downloadsLeft;
}

bool RunControl::WaitForPass()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_filesLeft == 0 || Ending(); });
    return m_filesLeft == 0 && !Ending();
}

bool RunControl::WaitForDownloads()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_downloadsLeft == 0 || Ending(); });
    return m_downloadsLeft == 0 && !Ending();
}

} // namespace LibVex
