#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace LibVex {

// The download workers' queue: pop() hands out the item of the most work first (equal work in
// the order pushed), whenever it was pushed. The work lists hand their files over while they
// are still being made, so a large file found late still goes before the small ones waiting.
// pop() blocks until an item arrives or the queue is closed; a closed queue hands out nothing
// more. It holds no more than the run's work lists put in it, one entry per file.
template <typename T>
class LargestFirstQueue
{
public:
    void push(T item, int64_t work)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closed)
                return;
            m_items.push_back({work, m_pushed++, std::move(item)});
            std::push_heap(m_items.begin(), m_items.end(), Before());
        }
        m_ready.notify_one();
    }

    std::optional<T> pop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_items.empty(); });
        if (m_closed || m_items.empty())
            return std::nullopt;
        std::pop_heap(m_items.begin(), m_items.end(), Before());
        T item = std::move(m_items.back().item);
        m_items.pop_back();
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
        m_pushed = 0;
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.size();
    }

private:
    struct Entry
    {
        int64_t work;
        uint64_t order;
        T item;
    };
    // The heap's top is the entry of the most work, the first pushed among equals.
    struct Before
    {
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.work != b.work ? a.work < b.work : a.order > b.order;
        }
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<Entry> m_items;
    uint64_t m_pushed = 0;
    bool m_closed = false;
};

} // namespace LibVex
