#pragma once

// The warm-up threads do work for the first window while the application's thread builds it.
// A warm-up thread the scheduler puts beside the application's thread, on the same processor,
// must not take that processor for a whole time slice (4 ms, a tenth of the start) while the
// window waits: at the lowest priority a thread may give itself (nice 19) it runs on a free
// processor, or beside the application's thread whenever that one waits, for it among others.
// Lowers the calling thread only; its own threads inherit it.
void lowerWarmUpPriority();
