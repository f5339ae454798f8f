#pragma once

// What the result of a finished install or update job means for the start of the game. The
// engine reports the version it brought the game to (0 to 10000), -1001 for a game that was
// current already, or a failure code.
class LaunchJudgement
{
public:
    enum class Verdict
    {
        AlreadyCurrent, // the game starts at the version on record
        Installed,      // the version is recorded, then the game starts
        Unexpected,     // no version and no failure the member could act on: dropped quietly
        NetworkDown,    // -44: the network error box
        NetworkProblem, // 50002, 50003
        DiskFull,       // 50004, 60004
        Error,          // any other failure: its code, with the way to the customer centre
    };

    static constexpr int kAlreadyCurrent = -1001;
    static constexpr int kNetworkDown = -44;
    static constexpr int kMaxVersion = 10000;

    static Verdict judge(int code);
};
