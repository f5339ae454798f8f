// A burst of hand-overs is one hand-over: repeats count once, costly actions have an allowance
// per source that refills slowly.
#include "client/gameinstall/hub/handovergate.h"

#include <gtest/gtest.h>

namespace {

struct Clock
{
    qint64 ms = 1000;
    std::function<qint64()> fn() { return [this] { return ms; }; }
};

} // namespace

TEST(HandOverGate, TheSameTextFromTheSameSourceCountsOnceInItsWindow)
{
    Clock clock;
    HandOverGate gate(nullptr, HandOverLimits{500, 3, 5000}, clock.fn());
    EXPECT_TRUE(gate.admit("hvzu://deletegame/14", 0));
    clock.ms += 100;
    EXPECT_FALSE(gate.admit("hvzu://deletegame/14", 0)) << "a repeat a moment later";
    EXPECT_TRUE(gate.admit("hvzu://deletegame/14", 1)) << "another source is another hand-over";
    EXPECT_TRUE(gate.admit("hvzu://deletegame/15", 0)) << "another text too";
    clock.ms += 500;
    EXPECT_TRUE(gate.admit("hvzu://deletegame/14", 0)) << "after the window it counts again";
    EXPECT_EQ(gate.dropped(), 1);
}

TEST(HandOverGate, RemembersABoundedNumberOfTexts)
{
    Clock clock;
    HandOverGate gate(nullptr, HandOverLimits{100000, 3, 5000}, clock.fn());
    for (int i = 0; i < 10 * HandOverGate::kMaxRecent; ++i) {
        ++clock.ms;
        EXPECT_TRUE(gate.admit(QString("hvzu://openurl/https://e.example/%1").arg(i), 0));
    }
    EXPECT_FALSE(gate.admit(QString("hvzu://openurl/https://e.example/%1").arg(10 * HandOverGate::kMaxRecent - 1), 0))
        << "the newest are kept";
}

TEST(HandOverGate, EachSourceHasAnAllowancePerActionThatRefills)
{
    Clock clock;
    HandOverGate gate(nullptr, HandOverLimits{500, 3, 5000}, clock.fn());
    int allowed = 0;
    // 200 in 10 s.
    for (int i = 0; i < 200; ++i) {
        allowed += gate.allow(HandOverGate::Action::OpenPage, 0) ? 1 : 0;
        clock.ms += 50;
    }
    EXPECT_EQ(allowed, 3 + 1) << "the burst and one refill within the 10 s";
    EXPECT_TRUE(gate.allow(HandOverGate::Action::TradeCode, 0)) << "another action has its own";
    EXPECT_TRUE(gate.allow(HandOverGate::Action::OpenPage, 2)) << "another source too";
    clock.ms += 15000;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(gate.allow(HandOverGate::Action::OpenPage, 0)) << "whole again after a quiet while";
    EXPECT_FALSE(gate.allow(HandOverGate::Action::OpenPage, 0));
}

TEST(HandOverGate, EverySourceTogetherHasAnAllowanceToo)
{
    Clock clock;
    HandOverGate gate(nullptr, HandOverLimits{500, 3, 5000, 4, 2000}, clock.fn());
    int allowed = 0;
    for (int source = 0; source < 4; ++source) {
        for (int i = 0; i < 3; ++i)
            allowed += gate.allow(HandOverGate::Action::RefreshRecord, source) ? 1 : 0;
    }
    EXPECT_EQ(allowed, 4) << "four sources of three each still make four";
    EXPECT_TRUE(gate.allow(HandOverGate::Action::OpenPage, 3)) << "another action has its own";
    clock.ms += 2000;
    EXPECT_TRUE(gate.allow(HandOverGate::Action::RefreshRecord, 3)) << "refilled for all";
    EXPECT_FALSE(gate.allow(HandOverGate::Action::RefreshRecord, 2)) << "one at a time after the burst";
}
