#pragma once

#include "curltransfer.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hvcurl {

// A few worker threads that run queued requests, so post_async returns at once while a slow
// collector cannot pile up an unbounded number of threads. Every job's completion runs
// exactly once: after its transfer, or with kCancelled when the poster shuts down first.
class AsyncPoster
{
public:
    using Completion = std::function<void(int, std::string)>;

    static AsyncPoster& instance();

    AsyncPoster() = default;
    ~AsyncPoster();
    AsyncPoster(const AsyncPoster&) = delete;
    AsyncPoster& operator=(const AsyncPoster&) = delete;

    void post(TransferRequest request, Completion done);

    static constexpr int kCancelled = -1000;
    static constexpr size_t kWorkers = 4;

private:
    struct Job
    {
        TransferRequest request;
        Completion done;
    };

    void work();
    static void complete(const Completion& done, int code, std::string answer);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_workers;
    size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace hvcurl
