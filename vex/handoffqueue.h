#pragma once

#include <boost/lockfree/queue.hpp>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <semaphore.h>

namespace LibVex {

// Hand-over from the download workers to the decoders without a lock: a worker that hands
// over a file never waits for a decoder that holds a lock and was put off its core (on a busy
// machine that cost the downloads more than their own work). Items travel as owned pointers
// through a lock-free queue; a semaphore counts them, so an idle decoder sleeps in the kernel.
// pop() blocks until an item arrives or the queue is closed; a closed queue hands out nothing
// more (what it held is dropped), so workers end promptly on stop.
template <typename T>
class HandOffQueue
{
public:
    HandOffQueue() { ::sem_init(&m_count, 0, 0); }
    ~HandOffQueue()
    {
        drop();
        ::sem_destroy(&m_count);
    }
    HandOffQueue(const HandOffQueue&) = delete;
    HandOffQueue& operator=(const HandOffQueue&) = delete;

    void push(T item)
    {
        if (m_closed.load(std::memory_order_acquire))
            return;
        auto owned = std::make_unique<T>(std::move(item));
        m_items.push(owned.get());
        owned.release(); // the queue owns it now
        ::sem_post(&m_count);
        if (m_closed.load(std::memory_order_acquire))
            drop(); // closed meanwhile: nothing stays behind
    }

    std::optional<T> pop()
    {
        while (!m_closed.load(std::memory_order_acquire)) {
            if (::sem_wait(&m_count) != 0)
                continue; // EINTR
            if (m_closed.load(std::memory_order_acquire))
                break;
            T* raw = nullptr;
            if (m_items.pop(raw)) {
                const std::unique_ptr<T> owned(raw);
                return std::move(*owned);
            }
        }
        ::sem_post(&m_count); // wakes the next waiting consumer, which ends in turn
        return std::nullopt;
    }

    // Only while no thread pushes or pops.
    void reopen()
    {
        drop();
        ::sem_destroy(&m_count);
        ::sem_init(&m_count, 0, 0);
        m_closed.store(false, std::memory_order_release);
    }

    void close()
    {
        m_closed.store(true, std::memory_order_release);
        ::sem_post(&m_count);
        drop();
    }

private:
    void drop()
    {
        T* raw = nullptr;
        while (m_items.pop(raw)) {
            const std::unique_ptr<T> owned(raw);
        }
    }

    boost::lockfree::queue<T*> m_items{256};
    sem_t m_count;
    std::atomic<bool> m_closed{false};
};

} // namespace LibVex
