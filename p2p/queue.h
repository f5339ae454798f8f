#pragma once

// A small first-in first-out hand-over between threads. Each engine owns its queues, so two
// engines in one process never take each other's work; queued elements are freed with the queue.
// A queue may have a budget of elements and bytes: what does not fit is refused, never queued,
// so a producer that outruns its consumer (a flood) costs no memory beyond the budget.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace hvf {

template <typename T>
class Queue
{
public:
    Queue() = default;
    Queue(size_t maxElements, size_t maxBytes) : m_maxElements(maxElements), m_maxBytes(maxBytes) {}

    void Push(std::unique_ptr<T> element) { TryPush(std::move(element), 0); }

    // Appends the element that counts bytes against the budget; false, and the element freed,
    // when it does not fit.
    bool TryPush(std::unique_ptr<T> element, size_t bytes)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_elements.size() >= m_maxElements || m_bytes + bytes > m_maxBytes)
                return false;
            m_elements.push_back({std::move(element), bytes});
            m_bytes += bytes;
            m_peakSize = std::max(m_peakSize, m_elements.size());
            m_peakBytes = std::max(m_peakBytes, m_bytes);
        }
        m_added.notify_one();
        return true;
    }

    // Appends each element that fits, in order, with one lock and one wake-up for the lot;
    // returns how many did. Those refused are freed with the batch.
    size_t TryPushBatch(std::vector<std::pair<std::unique_ptr<T>, size_t>>& batch)
    {
        size_t taken = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto& entry : batch) {
                if (m_elements.size() >= m_maxElements || m_bytes + entry.second > m_maxBytes)
                    continue;
                m_elements.push_back({std::move(entry.first), entry.second});
                m_bytes += entry.second;
                ++taken;
            }
            m_peakSize = std::max(m_peakSize, m_elements.size());
            m_peakBytes = std::max(m_peakBytes, m_bytes);
        }
        if (taken > 0)
            m_added.notify_one();
        return taken;
    }

    // The front element, waiting up to wait for one; null when none arrived.
    std::unique_ptr<T> Pop(std::chrono::milliseconds wait)
    {
        bool refused = false;
        return PopIf(wait, nullptr, refused);
    }

    // As Pop, but only when fits accepts the front element; refused tells that one waits but
    // does not fit (it stays queued).
    std::unique_ptr<T> PopIf(std::chrono::milliseconds wait, const std::function<bool(const T&)>& fits, bool& refused)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        refused = false;
        if (!m_added.wait_for(lock, wait, [this] { return !m_elements.empty(); }))
            return nullptr;
        if (fits && !fits(*m_elements.front().element)) {
            refused = true;
            return nullptr;
        }
        return TakeFront();
    }

    // Everything queued, oldest first, waiting up to wait for the first element.
    void PopAll(std::chrono::milliseconds wait, std::deque<std::unique_ptr<T>>& out)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_added.wait_for(lock, wait, [this] { return !m_elements.empty(); }))
            return;
        while (!m_elements.empty())
            out.push_back(TakeFront());
    }

    // Reads the front element under the queue's lock without taking it; false when empty.
    // Another consumer may take it before the caller's next Pop.
    bool Peek(const std::function<void(const T&)>& read) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_elements.empty())
            return false;
        read(*m_elements.front().element);
        return true;
    }

    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_elements.size();
    }

    // The most elements and bytes that were queued at once.
    size_t PeakSize() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_peakSize;
    }
    size_t PeakBytes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_peakBytes;
    }

private:
    struct Entry
    {
        std::unique_ptr<T> element;
        size_t bytes;
    };

    std::unique_ptr<T> TakeFront()
    {
        std::unique_ptr<T> front = std::move(m_elements.front().element);
        m_bytes -= m_elements.front().bytes;
        m_elements.pop_front();
        return front;
    }

    const size_t m_maxElements = std::numeric_limits<size_t>::max();
    const size_t m_maxBytes = std::numeric_limits<size_t>::max();
    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<Entry> m_elements;
    size_t m_bytes = 0;
    size_t m_peakSize = 0;
    size_t m_peakBytes = 0;
};

} // namespace hvf
