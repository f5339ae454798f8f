#include "killbed.h"
#include "updaterbed.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using updatertest::KillBed;
using updatertest::UpdaterRun;

namespace {

// The updater's number of files it replaces from version 1 to 2 (the data files changed, the
// two programs), for placing a kill between the two steps of one replacement.
constexpr int kReplaced = 162;

class UpdaterKill : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bed.ready()) << bed.error().toStdString(); }

    // Runs the updater to its end: the client was started and no updater is left.
    bool runToCompletion(std::string* output = nullptr)
    {
        const int before = bed.clientStarts();
        UpdaterRun run(bed);
        const bool completed = run.waitForCompletion(before);
        if (output)
            *output = run.output().toStdString();
        return completed;
    }

    // Runs the updater while the latest version cannot be had: it settles what a killed run
    // left and ends with a failure; it is killed while it shows the message.
    void runOffline()
    {
        bed.refuseLatestVersion(true);
        UpdaterRun run(bed);
        EXPECT_TRUE(run.waitForText("the update failed")) << run.output().toStdString();
        run.killAll();
        bed.refuseLatestVersion(false);
    }

    // What must hold after a kill: both programs are there and runnable at once; the next
    // start settles the folder to wholly one version; the start after that completes it.
    void expectSoundAfterKill(const std::string& where)
    {
        QString why;
        EXPECT_TRUE(bed.programsRunnable(&why)) << where << ": " << why.toStdString();
        runOffline();
        QString whyOld;
        QString whyNew;
        const bool old = bed.holds(1, &whyOld);
        EXPECT_TRUE(old || bed.holds(2, &whyNew))
            << where << ": " << whyOld.toStdString() << " / " << whyNew.toStdString();
        std::string output;
        EXPECT_TRUE(runToCompletion(&output)) << where << ": the next run completes at once\n" << output;
        EXPECT_TRUE(bed.holds(2, &why)) << where << ": " << why.toStdString();
        EXPECT_EQ(updatertest::registryValue("main_version"), "2") << where;
        EXPECT_FALSE(QFileInfo::exists(bed.folder() + "__map")) << where;
    }

    KillBed bed;
};

// Kills at random instants of whole runs, and exactly between the two steps of a replacement
// and right before the commit (the test-only hold places those).
TEST_F(UpdaterKill, AKillAtAnyInstantLeavesBothProgramsAndTheNextRunCompletes)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(runToCompletion());
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 100);
    RecordProperty("run_ms", int(runMs));
    QString why;
    ASSERT_TRUE(bed.holds(2, &why)) << why.toStdString();
    // A program the update added arrives runnable; no kept copy stays after a success.
    EXPECT_TRUE(QFileInfo(bed.folder() + "tools/helper").isExecutable());

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(bed.install(1));
        std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round);
        if (round < 2) {
            UpdaterRun run(bed);
            const long waitedMs = std::uniform_int_distribution<long>(0, runMs)(random);
            std::this_thread::sleep_for(std::chrono::milliseconds(waitedMs));
            run.killAll();
            where += ", killed after " + std::to_string(waitedMs) + " ms";
        } else {
            const int step = std::uniform_int_distribution<int>(1, kReplaced)(random);
            const QString hold = round == 5 ? QStringLiteral("commit") : QStringLiteral("swap:%1").arg(step);
            UpdaterRun run(bed, hold);
            EXPECT_TRUE(run.waitForText("held at")) << run.output().toStdString();
            run.killAll();
            where += ", killed at " + hold.toStdString();
        }
        expectSoundAfterKill(where);
    }
}

// Same-size changes: only the hash tells a staged file from an old one. A run killed while
// it stages leaves products and resume records; the next run proves each file by its hash.
TEST_F(UpdaterKill, ASameSizeUpdateKilledWhileStagingCompletesWithEveryFileNew)
{
    bed.platform->fixtures().setState(
        "patchFaults", QJsonObject{{"/10008/2/hvzu_auto.gz", QJsonObject{{"kind", "stall"}, {"bytes", 10}, {"ms", 60000}}}});
    {
        UpdaterRun run(bed);
        const QString tmp = bed.folder() + "__map/tmp";
        EXPECT_TRUE(updatertest::waitUntil(
            [&] { return QDir(tmp).entryList({"*.out"}, QDir::Files).size() >= 120; }, 60000));
        run.killAll();
    }
    bed.platform->fixtures().setState("patchFaults", QJsonObject());
    std::string output;
    ASSERT_TRUE(runToCompletion(&output)) << output;
    QString why;
    EXPECT_TRUE(bed.holds(2, &why)) << why.toStdString();
}

// The new updater is in place but the swap is not committed: the next start, offline, must
// leave the kept old updater to the engine's undo, which brings it back.
TEST_F(UpdaterKill, AKillBeforeTheCommitIsUndoneWithTheOldUpdaterBack)
{
    {
        UpdaterRun run(bed, "commit");
        ASSERT_TRUE(run.waitForText("held at commit")) << run.output().toStdString();
        run.killAll();
    }
    runOffline();
    QString why;
    EXPECT_TRUE(bed.holds(1, &why)) << why.toStdString();
    EXPECT_EQ(updatertest::registryValue("main_version"), "1");
}

} // namespace
