#include "warmuppriority.h"

#include <sys/resource.h>

void lowerWarmUpPriority()
{
    // Linux keeps the nice value per thread: PRIO_PROCESS with 0 is the calling thread.
    constexpr int kLowestNice = 19;
    setpriority(PRIO_PROCESS, 0, kLowestNice);
}
