#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quarn::test {

// ctest kills a test that outlives its limit and shows only what the test printed, which says
// nothing of where it stood. Shortly before that limit this prints the stack of every thread
// of the program (through gdb, where it is installed) and aborts.
class HangReport
{
public:
    explicit HangReport(int limitSeconds);
    ~HangReport();
    HangReport(const HangReport&) = delete;
    HangReport& operator=(const HangReport&) = delete;

private:
    void watch(int seconds);

    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace quarn::test
