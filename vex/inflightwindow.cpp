#include "inflightwindow.h"

#include <algorithm>

namespace LibVex {

InFlightWindow::Slot& InFlightWindow::Slot::operator=(Slot&& other) noexcept
{
    if (this != &other) {
        release();
        m_window = other.m_window;
        other.m_window = nullptr;
    }
    return *this;
}

void InFlightWindow::Slot::release()
{
    if (m_window)
        m_window->Release();
    m_window = nullptr;
}

void InFlightWindow::Open(size_t limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Slots of an earlier run are all back: its workers were joined and its queues emptied.
    m_limit = std::max<size_t>(1, limit);
    m_open = true;
}

void InFlightWindow::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
    }
    m_freed.notify_all();
}

InFlightWindow::Slot InFlightWindow::Acquire()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_freed.wait(lock, [this] { return !m_open || m_inFlight < m_limit; });
    if (!m_open)
        return Slot();
    ++m_inFlight;
    return Slot(this);
}

size_t InFlightWindow::InFlight() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inFlight;
}

void InFlightWindow::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_inFlight > 0)
            --m_inFlight;
    }
    m_freed.notify_one();
}

} // namespace LibVex
