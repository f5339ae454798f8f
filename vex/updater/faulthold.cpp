#include "faulthold.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace LibVex {

void FaultHold::At(const char* point, int n)
{
#ifdef VEX_RELEASE_BUILD
    (void)point;
    (void)n;
#else
    const char* wanted = std::getenv("LIBAUVEX_FAULT_HOLD");
    if (!wanted || !*wanted)
        return;
    const std::string here = n == 0 ? std::string(point) : std::string(point) + ":" + std::to_string(n);
    if (here != wanted)
        return;
    std::fprintf(stderr, "held at %s %d\n", point, n);
    std::fflush(stderr);
    for (;;)
        ::pause();
#endif
}

} // namespace LibVex
