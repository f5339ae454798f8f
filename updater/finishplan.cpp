#include "finishplan.h"

#include "patchthread.h"

FinishPlan FinishPlan::forResult(int result, bool failedBefore)
{
    FinishPlan plan;
    if (result >= 0) {
        plan.restartSelf = result >= PatchThread::kSelfUpdateOffset;
        plan.recordVersion = plan.restartSelf ? result - PatchThread::kSelfUpdateOffset : result;
        plan.startClient = !plan.restartSelf;
        plan.markFailure = false;
        return plan;
    }
    switch (result) {
    case PatchThread::kAlreadyCurrent:
        plan.startClient = true;
        plan.markFailure = false;
        break;
    case PatchThread::kNetworkFailure:
        plan.message = Message::NetworkError;
        break;
    case PatchThread::kUpdateFailure:
    case -1:
        plan.message = Message::UpdateError;
        break;
    case PatchThread::kPublicationRefused:
        plan.message = Message::PublicationRefused;
        break;
    case PatchThread::kDiskFull:
        plan.message = Message::DiskFull;
        break;
    case PatchThread::kAnotherRun:
        break;
    default:
        plan.message = Message::UpdateError;
        plan.startClient = !failedBefore;
        plan.markFailure = true;
        break;
    }
    return plan;
}
