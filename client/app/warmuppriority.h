#pragma once

// The warm-up threads do work for the first window while the application's thread builds it.
// A new thread often starts on the processor of the thread that made it and, at the priority it
// inherits, takes that processor from it for a whole time slice (4 ms, a tenth of the start).
// A warm-up thread lowers itself to the lowest priority a thread may give itself (nice 19) and
// sleeps a moment: it wakes on a free processor where there is one, and beside the application's
// thread it runs while that one waits (for it among others). Lowers the calling thread only;
// threads it makes afterwards inherit it.
void lowerWarmUpPriority();
