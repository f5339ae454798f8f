#include "warmuppriority.h"

#include <chrono>
#include <thread>

#include <pthread.h>
#include <sched.h>

void lowerWarmUpPriority()
{
    // The batch policy keeps the thread's share of the processors (its nice value stays), so a
    // busy machine does not starve the work the application's thread will wait for; it only
    // never takes a processor from a running thread when it wakes.
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
    // Changed, the thread would still run out the slice it has, until the next timer tick; a
    // waking thread is placed on an idle processor instead, and yielding alone does not move it.
    std::this_thread::sleep_for(std::chrono::microseconds(1));
}
