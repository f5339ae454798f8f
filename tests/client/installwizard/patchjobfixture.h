#pragma once

// The patch jobs and the install wizard against the test platform's patch API: the game and
// the fixture the test files of this folder share.
#include "tests/client/gameinstall/install/installtestkit.h"

#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/patchthread.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/installwizard/installdialog.h"
#include "client/installwizard/pathregisterpage.h"
#include "client/installwizard/resumequestion.h"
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

namespace patchjobtest {

// Waits until the spy holds count signals; some may already have come in a nested event loop
// (the usage log's first request waits in one), before the wait started.
inline bool waitForCount(QSignalSpy& spy, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, timeoutMs);
}

// A test platform on the fixtures, with the client's address table pointed at it; null when it
// does not start.
inline std::unique_ptr<testplatform::TestPlatform> startPlatform(InstallWorld& world, const QString& fixtures)
{
    testplatform::TestPlatform::Options options;
    options.fixturesDir = fixtures;
    options.stateDir = world.env.root() + "/state";
    auto platform = std::make_unique<testplatform::TestPlatform>(options);
    if (!platform->start())
        return nullptr;
    world.env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    world.env.setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
    world.env.setEnv("HVZU_SETTINGS_FILE", (world.env.root() + "/no-settings.ini").toLocal8Bit());
    initEnvironment(QStringLiteral("env_live"));
    return platform;
}

inline constexpr int kService = 7;

inline QByteArray filler(char seed, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((seed * 31 + i * 7 + (i >> 5)) & 0xff);
    return bytes;
}

// The game of the patch tests, in two versions; version 2 is live.
inline testplatform::GameVersionFixture::Files version(int number)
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
        ASSERT_TRUE(game.addVersion(kService, 2, version(2), "game.exe", requirements()))
            << qPrintable(game.error());
        sources = game.sourceFolder(kService, 2);

        platform = startPlatform(world, fixtures);
        ASSERT_TRUE(platform);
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

    // The version document's keys for the install wizard.
    virtual QJsonObject requirements() const { return QJsonObject(); }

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

} // namespace patchjobtest
