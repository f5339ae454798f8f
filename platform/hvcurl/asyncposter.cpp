#include "asyncposter.h"

namespace hvcurl {

AsyncPoster& AsyncPoster::instance()
{
    static AsyncPoster poster;
    return poster;
}

AsyncPoster::~AsyncPoster()
{
    std::deque<Job> abandoned;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        abandoned.swap(m_jobs);
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    for (const Job& job : abandoned)
        complete(job.done, kCancelled, std::string());
}

void AsyncPoster::post(TransferRequest request, Completion done)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopping) {
            m_jobs.push_back(Job{std::move(request), std::move(done)});
            if (m_idle == 0 && m_workers.size() < kWorkers)
                m_workers.emplace_back(&AsyncPoster::work, this);
            m_wake.notify_one();
            return;
        }
    }
    complete(done, kCancelled, std::string());
}

void AsyncPoster::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idle;
        if (m_stopping)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        std::string answer;
        const int code = CurlTransfer::run(job.request, answer);
        complete(job.done, code, std::move(answer));
        lock.lock();
    }
}

void AsyncPoster::complete(const Completion& done, int code, std::string answer)
{
    if (!done)
        return;
    // A caller's exception must not unwind through a worker thread.
    try {
        done(code, std::move(answer));
    } catch (...) {
    }
}

} // namespace hvcurl
