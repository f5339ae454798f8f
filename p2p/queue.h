#pragma once

// A small first-in first-out hand-over between threads. Each engine owns its queues, so two
// engines in one process never take each other's work; queued elements are freed with the queue.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace hvf {

template <typename T>
class Queue
{
public:
    void Push(std::unique_ptr<T> element)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_elements.push_back(std::move(element));
        }
        m_added.notify_one();
    }

    // The front element, waiting up to wait for one; null when none arrived.
    std::unique_ptr<T> Pop(std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_added.wait_for(lock, wait, [this] { return !m_elements.empty(); }))
            return nullptr;
        std::unique_ptr<T> front = std::move(m_elements.front());
        m_elements.pop_front();
        return front;
    }

    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_elements.size();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<std::unique_ptr<T>> m_elements;
};

} // namespace hvf
