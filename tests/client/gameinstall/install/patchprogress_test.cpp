#include "client/gameinstall/install/patchprogress.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMB = 1024 * 1024;

TEST(PatchProgressTest, SpeedAndTimeLeftComeFromTheReportsTimes)
{
    PatchProgress progress;
    EXPECT_EQ(progress.text(), "Preparing");
    progress.report(10, 10 * kMB, 100 * kMB, 1000);
    EXPECT_EQ(progress.bytesPerSecond(), 0) << "one report gives no speed";
    EXPECT_EQ(progress.secondsLeft(), -1);
    progress.report(20, 20 * kMB, 100 * kMB, 2000);
    EXPECT_DOUBLE_EQ(progress.bytesPerSecond(), 10.0 * kMB);
    EXPECT_EQ(progress.secondsLeft(), 8);
    EXPECT_EQ(progress.text(), "Downloading 20%  ·  20.0 MB of 100.0 MB  ·  10.0 MB/s  ·  8 s left");
    // A slower second smooths the speed rather than replacing it.
    progress.report(21, 21 * kMB, 100 * kMB, 3000);
    EXPECT_DOUBLE_EQ(progress.bytesPerSecond(), 0.7 * 10.0 * kMB + 0.3 * kMB);
}

TEST(PatchProgressTest, APauseShowsWhereTheJobStandsAndRestartsTheSpeedOnResume)
{
    PatchProgress progress;
    progress.report(40, 4 * kMB, 10 * kMB, 0);
    progress.report(50, 5 * kMB, 10 * kMB, 1000);
    progress.setPaused(true);
    EXPECT_EQ(progress.text(), "Paused 50%  ·  5.0 MB of 10.0 MB");
    EXPECT_EQ(progress.shortText(), "Paused 50%");
    progress.setPaused(false);
    // Sixty seconds of pause are no download time.
    progress.report(60, 6 * kMB, 10 * kMB, 61000);
    EXPECT_DOUBLE_EQ(progress.bytesPerSecond(), 1.0 * kMB);
}

TEST(PatchProgressTest, EngineStatesNameTheStage)
{
    using Stage = PatchProgress::Stage;
    struct Case { int state; Stage from; Stage to; };
    const Case cases[] = {
        {14, Stage::Preparing, Stage::Downloading},   {17, Stage::Preparing, Stage::Downloading},
        {15, Stage::Downloading, Stage::Decompressing}, {19, Stage::Decompressing, Stage::Checking},
        {22, Stage::Checking, Stage::Finished},       {21, Stage::Preparing, Stage::Finished},
        {2, Stage::Downloading, Stage::Downloading},  {6, Stage::Preparing, Stage::Preparing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatchProgress::stageForEngineState(c.state, c.from), c.to) << c.state;
    PatchProgress checking;
    checking.report(80, 8 * kMB, 10 * kMB, 0);
    checking.setStage(Stage::Checking);
    EXPECT_EQ(checking.shortText(), "Checking files 80%");
}

TEST(PatchProgressTest, SizesAndDurationsReadNaturally)
{
    EXPECT_EQ(PatchProgress::sizeText(3 * 1024 * kMB / 2), "1.50 GB");
    EXPECT_EQ(PatchProgress::sizeText(512 * 1024), "0.5 MB");
    EXPECT_EQ(PatchProgress::durationText(59), "59 s");
    EXPECT_EQ(PatchProgress::durationText(125), "2 min 5 s");
    EXPECT_EQ(PatchProgress::durationText(7260), "2 h 1 min");
}

} // namespace
