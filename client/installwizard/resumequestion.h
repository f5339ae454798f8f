#pragma once

#include "client/gameinstall/install/patchthread.h"

// The box that asks whether an install that was interrupted goes on where it stopped or
// starts anew; closing it drops the job.
class ResumeQuestion
{
public:
    static PatchThread::Resume ask();
};
