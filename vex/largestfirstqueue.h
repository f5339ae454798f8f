#pragma once

#include "blockingqueue.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace LibVex {

// The item of the most work first (equal work in the order pushed), whenever it was pushed.
template <typename T>
class LargestFirstStore
{
public:
    void put(T item, int64_t work)
    {
        m_items.push_back({work, m_pushed++, std::move(item)});
        std::push_heap(m_items.begin(), m_items.end(), Before());
    }
    T take()
    {
        std::pop_heap(m_items.begin(), m_items.end(), Before());
        T item = std::move(m_items.back().item);
        m_items.pop_back();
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

    std::vector<Entry> m_items;
    uint64_t m_pushed = 0;
};

// The download workers' queue: push(item, work) and pop() hands out the most work first. The
// work lists hand their files over while they are still being made, so a large file found late
// still goes before the small ones waiting. It holds no more than the run's work lists put in
// it, one entry per file.
template <typename T>
using LargestFirstQueue = BlockingQueue<T, LargestFirstStore<T>>;

} // namespace LibVex
