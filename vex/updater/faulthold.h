#pragma once

namespace LibVex {

// A test-only way to stop the engine at a chosen instant, so a test can kill it exactly there.
// LIBAUVEX_FAULT_HOLD="<point>:<n>" (or "<point>" for n = 0) makes the n-th pass of the named
// point write "held at <point> <n>" to the error output and wait until the process is killed.
// Release builds have no such hook.
class FaultHold
{
public:
    static void At(const char* point, int n = 0);
};

} // namespace LibVex
