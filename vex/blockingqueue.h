#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace LibVex {

// The order a plain queue hands its items out in: the order they came.
template <typename T>
class FirstInStore
{
public:
    void put(T item) { m_items.push_back(std::move(item)); }
    T take()
    {
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }
    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }
    void clear() { m_items.clear(); }

private:
    std::deque<T> m_items;
};

// Hand-over between the engine's worker threads. pop() blocks until an item arrives or the
// queue is closed; a closed queue hands out nothing more, so workers end promptly on stop.
// The store decides which item goes next; push() passes it whatever else it orders by.
template <typename T, typename Store = FirstInStore<T>>
class BlockingQueue
{
public:
    template <typename... Order>
    void push(T item, Order... order)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closed)
                return;
            m_store.put(std::move(item), order...);
        }
        m_ready.notify_one();
    }

    template <typename... Pick>
    std::optional<T> pop(Pick... pick)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_store.empty(); });
        if (m_closed || m_store.empty())
            return std::nullopt;
        return m_store.take(pick...);
    }

    void close()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
            m_store.clear();
        }
        m_ready.notify_all();
    }

    void reopen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = false;
        m_store.clear();
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_store.size();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    Store m_store;
    bool m_closed = false;
};

} // namespace LibVex
