#include "tests/client/gameinstall/install/installtestkit.h"

#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/wizard/installdialog.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/patchthread.h"
#include "client/gameinstall/install/wizard/pathregisterpage.h"
#include "client/gameinstall/install/wizard/resumequestion.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/webapi/applicationnetwork.h"
#include "client/webapi/environment.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/os/registry.h"
#include "testplatform/gameversionfixture.h"
#include "testplatform/testplatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using installtest::InstallWorld;

namespace {

// Waits until the spy holds count signals; some may already have come in a nested event loop
// (the usage log's first request waits in one), before the wait started.
bool waitForCount(QSignalSpy& spy, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, timeoutMs);
}

constexpr int kService = 7;

QByteArray filler(char seed, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((seed * 31 + i * 7 + (i >> 5)) & 0xff);
    return bytes;
}

// The game of the patch tests, in two versions; version 2 is live.
testplatform::GameVersionFixture::Files version(int number)
{
    testplatform::GameVersionFixture::Files files{
        {"game.exe", filler('e', 200 * 1024 + number)},
        {"data/level1.pak", filler('a', 300 * 1024)},
        {"data/level2.pak", filler('b', 150 * 1024)},
        {"readme.txt", "version " + QByteArray::number(number) + "\n"},
    };
    for (int i = 0; i < 12; ++i)
        files.insert(QStringLiteral("data/small/%1.cfg").arg(i), filler(char(i), 2000 + i));
    return files;
}

// A test platform serving the game, the client's table pointed at it, a library folder in the
// settings and the game in the member's library.
class PatchJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString fixtures = world.env.root() + "/fixtures";
        testplatform::GameVersionFixture game(quarn::test::binDir() + "/vexpack", fixtures);
        ASSERT_TRUE(game.addVersion(kService, 1, version(1), "game.exe")) << qPrintable(game.error());
        ASSERT_TRUE(game.addVersion(kService, 2, version(2), "game.exe")) << qPrintable(game.error());
        sources = game.sourceFolder(kService, 2);

        testplatform::TestPlatform::Options options;
        options.fixturesDir = fixtures;
        options.stateDir = world.env.root() + "/state";
        platform = std::make_unique<testplatform::TestPlatform>(options);
        ASSERT_TRUE(platform->start());
        world.env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
        world.env.setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
        world.env.setEnv("HVZU_SETTINGS_FILE", (world.env.root() + "/no-settings.ini").toLocal8Bit());
        initEnvironment(QStringLiteral("env_live"));
        setApplicationNetworkProvider([this] { return &manager; });

        library = world.env.root() + "/library";
        QDir().mkpath(library);
        store = std::make_unique<conf::ConfigStore>(world.env.programDir());
        store->general()->listPath = QStringList{library};
        ConfigStoreSource::setProvider([this] { return store.get(); });
        record = world.addGame(QString::number(kService), "Test Game", "TestGame");
        PatchThread::setResumeQuestion(&ResumeQuestion::ask);
    }

    void TearDown() override
    {
        ToviInfoManager::Instance().stopAllPatches();
        PatchThread::setResumeQuestion(nullptr);
        ConfigStoreSource::setProvider(nullptr);
        setApplicationNetworkProvider(nullptr);
        if (platform)
            platform->stop();
    }

    QString code() const { return QString::number(kService); }
    QString installFolder() const { return library + "/Games/TestGame"; }

    // What the main window does with the wizard's install request.
    void connectInstallRequest(InstallDialog& dialog)
    {
        QObject::connect(&dialog, &InstallDialog::clickedInstallButton,
                         [](QString gameNumber, int version, bool, bool, int) {
                             ToviInfoManager& jobs = ToviInfoManager::Instance();
                             if (jobs.hasPatch(gameNumber))
                                 return;
                             jobs.setGameNumber(gameNumber);
                             jobs.requestPatch(gameNumber, version, QString());
                         });
    }

    void startThroughWizard()
    {
        InstallDialog dialog(code());
        connectInstallRequest(dialog);
        ASSERT_EQ(dialog.step(), InstallDialog::Agreement) << "the game names no runtime";
        dialog.mainButton()->click();
        ASSERT_EQ(dialog.step(), InstallDialog::Folder);
        EXPECT_EQ(dialog.folderPage()->pathText(), installFolder());
        dialog.mainButton()->click();
        ASSERT_EQ(dialog.step(), InstallDialog::Conclusion);
        ASSERT_TRUE(ToviInfoManager::Instance().hasPatch(code()));
    }

    bool installedAsLive() const
    {
        const auto files = version(2);
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile file(installFolder() + "/" + it.key());
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != it.value())
                return false;
        }
        return true;
    }

    void expectInstalled(const QSignalSpy& finished)
    {
        ASSERT_EQ(finished.count(), 1) << "one end per job";
        const QList<QVariant> end = finished.first();
        EXPECT_EQ(end.at(0).toString(), code());
        EXPECT_EQ(end.at(1).toInt(), 2) << "the live version";
        EXPECT_EQ(end.at(2).toString(), "game.exe");
        EXPECT_TRUE(installedAsLive());
        EXPECT_EQ(InstalledGames::gamePath(code()), installFolder());
        const auto manifest = GameManifest::readGameInfo(world.manifestFile(code()));
        ASSERT_TRUE(manifest.has_value());
        EXPECT_EQ(manifest->value("version").toString(), "2");
        EXPECT_FALSE(record->installInfo().patching);
        EXPECT_TRUE(ToviInfoManager::Instance().currentInstall().isEmpty());
        EXPECT_FALSE(ToviInfoManager::Instance().hasPatch(code()));
    }

    InstallWorld world;
    QNetworkAccessManager manager;
    std::unique_ptr<testplatform::TestPlatform> platform;
    std::unique_ptr<conf::ConfigStore> store;
    QString library;
    QString sources;
    HvType_Game::GameData* record = nullptr;
};

} // namespace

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

    PathRegisterPage huge("8", qint64(1) << 60, 1);
    EXPECT_FALSE(huge.checkDiskSpace());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().title, "Low disk space.");
    EXPECT_EQ(PathRegisterPage("8", 0, qint64(5) << 30).requiredSizeText(), "0.00");
}
