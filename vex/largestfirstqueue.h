#pragma once

#include "blockingqueue.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

namespace LibVex {

// The item of the most work first (equal work in the order pushed), whenever it was pushed; or,
// when asked, the item of the least work.
template <typename T>
class LargestFirstStore
{
public:
    void put(T item, int64_t work) { m_items.emplace(Key{work, m_pushed++}, std::move(item)); }
    T take(bool least = false)
    {
        const auto at = least ? m_items.begin() : std::prev(m_items.end());
        T item = std::move(at->second);
        m_items.erase(at);
        return item;
    }
    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }
    void clear()
    {
        m_items.clear();
        m_pushed = 0;
    }

private:
    struct Key
    {
        int64_t work;
        uint64_t order;
        // The last key is the most work, the first pushed among equals.
        bool operator<(const Key& other) const
        {
            return work != other.work ? work < other.work : order > other.order;
        }
    };
    std::map<Key, T> m_items;
    uint64_t m_pushed = 0;
};

// The download workers' queue: push(item, work) and pop() hands out the most work first
// (pop(true) the least). The
// work lists hand their files over while they are still being made, so a large file found late
// still goes before the small ones waiting. It holds no more than the run's work lists put in
// it, one entry per file.
template <typename T>
using LargestFirstQueue = BlockingQueue<T, LargestFirstStore<T>>;

} // namespace LibVex
