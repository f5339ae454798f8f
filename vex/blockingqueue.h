#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace LibVex {

// Hand-over between the engine's worker threads. pop() blocks until an item arrives or the
// queue is closed; a closed queue hands out nothing more, so workers end promptly on stop.
template <typename T>
class BlockingQueue
{
public:
    void push(T item)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closed)
                return;
            m_items.push_back(std::move(item));
        }
        m_ready.notify_one();
    }

    std::optional<T> pop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_items.empty(); });
        if (m_closed || m_items.empty())
            return std::nullopt;
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

    void close()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
            m_items.clear();
        }
        m_ready.notify_all();
    }

    void reopen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = false;
        m_items.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<T> m_items;
    bool m_closed = false;
};

} // namespace LibVex
