#include "launchjudgement.h"

LaunchJudgement::Verdict LaunchJudgement::judge(int code)
{
    if (code == kAlreadyCurrent)
        return Verdict::AlreadyCurrent;
    if (code >= 0 && code <= kMaxVersion)
        return Verdict::Installed;
    if (code == kNetworkDown)
        return Verdict::NetworkDown;
    if (code <= -2 && code >= -1000)
        return Verdict::Unexpected;
    switch (code) {
    case 50002:
    case 50003:
        return Verdict::NetworkProblem;
    case 50004:
    case 60004:
        return Verdict::DiskFull;
    default:
        return Verdict::Error;
    }
}
