#include "patchjobfixture.h"

#include <QLabel>

using namespace patchjobtest;

TEST_F(PatchJobTest, WizardInstallsTheGameOverTheRealEngine)
{
    QZupopupBox::TestScript script;
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    QSignalSpy progress(&jobs, &ToviInfoManager::signal_setTextPatch);
    QSignalSpy started(&jobs, &ToviInfoManager::signal_startPatch);
    QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
    startThroughWizard();
    EXPECT_TRUE(record->installInfo().patching);
    ASSERT_TRUE(waitForCount(finished, 1, 60000));
    QTest::qWait(100);
    expectInstalled(finished);
    EXPECT_EQ(started.count(), 1);
    ASSERT_GE(progress.count(), 1) << "a small job reports its progress too";
    const QList<QVariant> last = progress.last();
    EXPECT_EQ(last.at(0).toString(), code());
    EXPECT_EQ(last.at(1).toInt(), 1);
    EXPECT_GT(last.at(3).toLongLong(), 0);
    EXPECT_TRUE(script.shown().isEmpty()) << "a fresh install asks nothing";
}

TEST_F(PatchJobTest, PausedInstallResumesAndCompletes)
{
    QZupopupBox::TestScript script;
    // One payload stalls, so the job is still running when it is paused.
    platform->fixtures().setState("patchFaults", QJsonObject{{"/7/1/data/level1.pak.gz",
                                                              QJsonObject{{"kind", "stall"}, {"bytes", 1000},
                                                                          {"ms", 1500}, {"times", 1}}}});
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    QSignalSpy paused(&jobs, &ToviInfoManager::signal_pausePatch);
    QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
    startThroughWizard();
    jobs.pausePatch(true);
    EXPECT_TRUE(record->installInfo().paused);
    EXPECT_FALSE(record->installInfo().installed);
    EXPECT_FALSE(waitForCount(finished, 1, 2500)) << "a paused job does not end";
    jobs.pausePatch(false);
    EXPECT_FALSE(record->installInfo().paused);
    EXPECT_TRUE(record->installInfo().patching);
    ASSERT_EQ(paused.count(), 2);
    EXPECT_TRUE(paused.at(0).at(1).toBool());
    EXPECT_FALSE(paused.at(1).at(1).toBool());
    ASSERT_TRUE(waitForCount(finished, 1, 60000));
    expectInstalled(finished);
}

TEST_F(PatchJobTest, InterruptedInstallIsResumedWhenTheUserAccepts)
{
    QZupopupBox::TestScript script;
    platform->fixtures().setState("patchFaults", QJsonObject{{"/7/1/data/level1.pak.gz",
                                                              QJsonObject{{"kind", "stall"}, {"bytes", 1000},
                                                                          {"ms", 30000}, {"times", 1}}}});
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
    startThroughWizard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(installFolder() + "/__map").isDir(); }, 20000));
    QTest::qWait(300);
    jobs.stopAllPatches(); // the client closes in the middle of the install
    EXPECT_EQ(finished.count(), 0) << "a stopped job reports no end";
    EXPECT_FALSE(record->installInfo().patching);
    ASSERT_TRUE(QFileInfo(installFolder() + "/__map").isDir()) << "the work folder survives";

    script.push(2); // "Resume"
    jobs.setGameNumber(code());
    jobs.requestPatch(code(), 0, QString());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().title, "Information Installation");
    EXPECT_EQ(script.shown().first().message, "There are information about installation. Do you want to continue?");
    ASSERT_TRUE(waitForCount(finished, 1, 60000));
    expectInstalled(finished);
}

TEST_F(PatchJobTest, ClosingTheResumeQuestionDropsTheJob)
{
    QZupopupBox::TestScript script;
    ASSERT_TRUE(testplatform::GameVersionFixture::writeInterruptedInstall(installFolder()));
    ASSERT_TRUE(quarn::os::Registry::setString(HKEY_CURRENT_USER, InstalledGames::registryKey(code()), "GamePath",
                                               QDir::toNativeSeparators(installFolder())));
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    QSignalSpy cancelled(&jobs, &ToviInfoManager::signal_cancelPatch);
    QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
    script.push(0);
    jobs.setGameNumber(code());
    jobs.requestPatch(code(), 0, QString());
    ASSERT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(cancelled.first().at(0).toBool());
    EXPECT_FALSE(jobs.hasPatch(code()));
    EXPECT_TRUE(jobs.currentInstall().isEmpty());
    EXPECT_FALSE(waitForCount(finished, 1, 500));
    EXPECT_TRUE(QFileInfo(installFolder() + "/__map").isDir()) << "nothing was removed";
}

TEST_F(PatchJobTest, JobsThatCannotRunEndAsFailures)
{
    QZupopupBox::TestScript script;
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
    jobs.setGameNumber(code());
    jobs.requestPatch(code(), 0, QString()); // no "GamePath" was registered
    ASSERT_TRUE(waitForCount(finished, 1, 5000)) << "the job ends instead of downloading for ever";
    EXPECT_EQ(finished.first().at(1).toInt(), PatchThread::kStartFailure);
    EXPECT_FALSE(record->installInfo().patching);

    finished.clear();
    const QString tooLong = library + "/" + QString(600, QLatin1Char('x'));
    ASSERT_TRUE(quarn::os::Registry::setString(HKEY_CURRENT_USER, InstalledGames::registryKey(code()), "GamePath",
                                               tooLong.left(259)));
    platform->fixtures().setState("patchLive", QJsonObject{{code(), "9"}}); // no such version
    jobs.setGameNumber(code());
    jobs.requestPatch(code(), 0, QString());
    ASSERT_TRUE(waitForCount(finished, 1, 60000));
    EXPECT_NE(finished.first().at(1).toInt(), 9);
    EXPECT_TRUE(finished.first().at(1).toInt() > 10000 || finished.first().at(1).toInt() < 0)
        << "an engine failure is never reported as a version";
}

TEST_F(PatchJobTest, TheNextWizardOffersTheFolderInstalledToLastTime)
{
    world.addGame("8", "Hostile", "Hostile");
    const QString second = world.env.root() + "/second";
    ASSERT_TRUE(QDir().mkpath(second));
    store->general()->listPath = QStringList{library, second};
    {
        PathRegisterPage page("8", 1, 1);
        EXPECT_EQ(page.libraryFolder(), library) << "the first folder at first";
        page.setInstallPath(second + "/");
        ASSERT_TRUE(page.registerInstallPath());
    }
    EXPECT_EQ(store->general()->listPath, (QStringList{second, library})) << "nothing lost, the chosen one first";
    EXPECT_EQ(PathRegisterPage("8", 1, 1).libraryFolder(), second);
    conf::ConfigStore saved(world.env.programDir());
    saved.load(world.env.programDir());
    EXPECT_EQ(saved.general()->listPath.value(0), second) << "and it is saved";
}

TEST_F(PatchJobTest, FolderPageRegistersTheFolderInsideTheLibraryAndChecksTheSpace)
{
    QZupopupBox::TestScript script;
    world.addGame("8", "Hostile", "../../outside");
    PathRegisterPage page("8", 1024 * 1024, 1);
    EXPECT_EQ(page.installFolderName(), "outside");
    EXPECT_EQ(page.requiredSizeText(), "1.00");
    ASSERT_TRUE(page.registerInstallPath());
    EXPECT_EQ(InstalledGames::gamePath("8"), library + "/Games/outside");
    EXPECT_TRUE(QFileInfo(library + "/Games").isDir());
    EXPECT_TRUE(page.checkDiskSpace());

    // The required and the free space each get the room their line needs, apart from each other.
    QList<QLabel*> sizes;
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text().contains("disk space"))
            sizes << label;
    ASSERT_EQ(sizes.size(), 2);
    for (QLabel* label : sizes) {
        label->ensurePolished();
        EXPECT_GE(label->height(), label->sizeHint().height()) << qPrintable(label->text());
        EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->text());
    }
    EXPECT_FALSE(sizes[0]->geometry().intersects(sizes[1]->geometry()));

    PathRegisterPage huge("8", qint64(1) << 60, 1);
    EXPECT_FALSE(huge.checkDiskSpace());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().title, "Low disk space.");
    EXPECT_EQ(PathRegisterPage("8", 0, qint64(5) << 30).requiredSizeText(), "0.00");
}
