#include "hangreport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace quarn::test {

namespace {

// Time enough for gdb to attach and print before ctest's own limit strikes.
constexpr int kReportMarginSeconds = 20;

std::string currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("(between tests)");
}

void printStacks()
{
    if (std::system("command -v gdb >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "HangReport: gdb is not installed, no stacks\n");
        return;
    }
    const std::string command = "gdb -p " + std::to_string(getpid())
                                + " -batch -nx -ex 'thread apply all bt' </dev/null 1>&2";
    std::fflush(stderr);
    std::system(command.c_str());
}

} // namespace

HangReport::HangReport(int limitSeconds)
{
    // Where the kernel lets only a parent trace, gdb started from here must still attach.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const int seconds = limitSeconds > 2 * kReportMarginSeconds ? limitSeconds - kReportMarginSeconds
                                                                 : limitSeconds * 3 / 4;
    if (seconds > 0)
        m_thread = std::thread([this, seconds] { watch(seconds); });
}

HangReport::~HangReport()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void HangReport::watch(int seconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; }))
        return;
    std::fprintf(stderr, "HangReport: %s still runs after %d s; the stacks of its threads follow\n",
                 currentTestName().c_str(), seconds);
    printStacks();
    std::abort();
}

} // namespace quarn::test
