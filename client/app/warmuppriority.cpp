#include "warmuppriority.h"

#include <chrono>
#include <thread>

#include <sys/resource.h>

void lowerWarmUpPriority()
{
    // Linux keeps the nice value per thread: PRIO_PROCESS with 0 is the calling thread.
    constexpr int kLowestNice = 19;
    setpriority(PRIO_PROCESS, 0, kLowestNice);
    // Lowered, the thread would still run out the slice it has, until the next timer tick; a
    // waking thread is placed on an idle processor instead, and yielding alone does not move it.
    std::this_thread::sleep_for(std::chrono::microseconds(1));
}
