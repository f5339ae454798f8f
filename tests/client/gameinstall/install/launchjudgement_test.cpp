#include "client/gameinstall/install/launchjudgement.h"

#include <gtest/gtest.h>

TEST(LaunchJudgement, JobResultsAreJudgedByTheirCode)
{
    using Verdict = LaunchJudgement::Verdict;
    struct Row
    {
        const char* description;
        int code;
        Verdict verdict;
    };
    const Row rows[] = {
        {"-1001 is a game that was current", -1001, Verdict::AlreadyCurrent},
        {"0 is a version", 0, Verdict::Installed},
        {"10000 is the last version", 10000, Verdict::Installed},
        {"10001 is no version but a failure", 10001, Verdict::Error},
        {"-44 is a network that is down", -44, Verdict::NetworkDown},
        {"-2 is an engine code without a message", -2, Verdict::Unexpected},
        {"-1000 too", -1000, Verdict::Unexpected},
        {"-1 is a failure to start", -1, Verdict::Error},
        {"-1002 is a failure", -1002, Verdict::Error},
        {"50002 is a network problem", 50002, Verdict::NetworkProblem},
        {"50003 too", 50003, Verdict::NetworkProblem},
        {"50004 is a full disk", 50004, Verdict::DiskFull},
        {"60004 too", 60004, Verdict::DiskFull},
        {"70002 is a general error", 70002, Verdict::Error},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LaunchJudgement::judge(row.code), row.verdict) << row.description;
}
