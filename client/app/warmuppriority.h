#pragma once

// The warm-up threads do work for the first window while the application's thread builds it.
// A new thread often starts on the processor of the thread that made it and takes that
// processor from it for a whole time slice (4 ms, a tenth of the start). A warm-up thread moves
// itself to the batch policy, which never preempts a running thread on waking, and sleeps a
// moment: it wakes on a free processor where there is one. Its nice value, and so its share
// when every processor is busy, stays as it was: the application's thread waits for some of its
// work (the font database, the pictures). Changes the calling thread only; threads it makes
// afterwards inherit the policy.
void lowerWarmUpPriority();
