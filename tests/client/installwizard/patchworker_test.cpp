// The patch worker and the job manager with the engine's reports scripted: the worker's engine
// is started for real but held at its first patch-API request, and the test posts what the
// engine would report, in the order the engine posts it.
#include "patchjobfixture.h"

#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/patchthread.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/webapi/applicationnetwork.h"
#include "client/webapi/environment.h"
#include "platform/os/registry.h"
#include "testplatform/testplatform.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One report of the engine.
struct Report
{
    enum Kind { State, Error } kind;
    int value;
};

class ScriptedEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(world.env.root() + "/fixtures");
        platform = patchjobtest::startPlatform(world, world.env.root() + "/fixtures");
        ASSERT_TRUE(platform);
        setApplicationNetworkProvider([this] { return &manager; });
        // The engine asks the patch API first; held there, it reports nothing of its own.
        platform->fixtures().setState("stall", QJsonObject{{"/apiv1", 60000}});
        record = world.addGame(code(), "Test Game", "TestGame");
        record->installInfo().version = "0";
        const QString folder = world.env.root() + "/library/Games/TestGame";
        QDir().mkpath(folder);
        ASSERT_TRUE(quarn::os::Registry::setString(HKEY_CURRENT_USER, InstalledGames::registryKey(code()), "GamePath",
                                                   QDir::toNativeSeparators(folder)));
    }

    void TearDown() override
    {
        ToviInfoManager::Instance().stopAllPatches();
        setApplicationNetworkProvider(nullptr);
        platform->stop();
    }

    static QString code() { return QStringLiteral("7"); }

    // A job of the game, its engine started and held.
    PatchThread* start(int installedVersion = 0, const QString& exeArgs = QString())
    {
        ToviInfoManager& jobs = ToviInfoManager::Instance();
        jobs.setGameNumber(code());
        jobs.requestPatch(code(), installedVersion, exeArgs);
        return jobs.worker(code());
    }

    static void post(PatchThread* worker, const std::vector<Report>& script)
    {
        for (const Report& report : script) {
            if (report.kind == Report::State)
                worker->OnState(static_cast<LibVex::downloadState>(report.value));
            else
                worker->OnError(static_cast<LibVex::errorCode>(report.value), "scripted");
        }
    }

    QList<QJsonObject> usage(const QString& action) const
    {
        QList<QJsonObject> found;
        for (const testplatform::RecordedRequest& request : platform->recorder().records("usagelog")) {
            if (request.json.toObject().value("action_code").toString() == action)
                found << request.json.toObject();
        }
        return found;
    }

    installtest::InstallWorld world;
    QNetworkAccessManager manager;
    std::unique_ptr<testplatform::TestPlatform> platform;
    HvType_Game::GameData* record = nullptr;
};

TEST_F(ScriptedEngine, EachRunEndsOnceWithTheResultItsReportsGive)
{
    using R = Report;
    const struct
    {
        const char* name;
        std::vector<Report> script;
        int result;
    } cases[] = {
        {"already current: 21 gives -1001", {{R::State, 21}}, PatchThread::kAlreadyCurrent},
        {"a listed error ends the run; the completion after it is no second end",
         {{R::Error, 50003}, {R::State, 22}}, 50003},
        {"an error outside the list is ignored before the retry pass", {{R::Error, 12345}, {R::State, 21}}, -1001},
        {"in the retry pass any error is the result, ending with the run",
         {{R::State, 16}, {R::Error, 777}, {R::State, 22}}, 777},
        {"a failed final check", {{R::Error, 80002}, {R::State, 0}}, 80002},
        {"a second listed error keeps the first", {{R::Error, 50004}, {R::Error, 60004}}, 50004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToviInfoManager& jobs = ToviInfoManager::Instance();
        QSignalSpy started(&jobs, &ToviInfoManager::signal_startPatch);
        QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
        PatchThread* worker = start(0, "-arg 1");
        ASSERT_NE(worker, nullptr);
        ASSERT_TRUE(record->installInfo().patching);
        post(worker, c.script);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
        QTest::qWait(100);
        ASSERT_EQ(finished.count(), 1) << "one end per job";
        ASSERT_EQ(started.count(), 1);
        EXPECT_EQ(finished.first().at(0).toString(), code());
        EXPECT_EQ(finished.first().at(1).toInt(), c.result);
        EXPECT_EQ(finished.first().at(3).toString(), "-arg 1") << "the game's arguments come back unchanged";
        EXPECT_FALSE(jobs.hasPatch(code()));
        EXPECT_TRUE(jobs.currentInstall().isEmpty());
        EXPECT_FALSE(record->installInfo().patching);
    }
}

TEST_F(ScriptedEngine, AFailedCheckOrRetryPassSendsTheEnginesErrorList)
{
    PatchThread* worker = start();
    ASSERT_NE(worker, nullptr);
    post(worker, {{Report::Error, 80002}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !usage("tovi.exception").isEmpty(); }, 5000));
    EXPECT_EQ(usage("tovi.exception").first().value("action_info").toObject().value("vex_log").toString(),
              "[CriException]")
        << "the engine collected no errors";

    const char* entries[] = {"disk full", "hash of /a.pak"};
    LibVex::errorListInfo list{};
    list.count = 2;
    list.error_list = const_cast<char**>(entries);
    EXPECT_EQ(PatchThread::errorListText(list), "[CriException]error[0] : disk full  @#@#error[1] : hash of /a.pak  @#@#");
    list.error_list = nullptr;
    EXPECT_EQ(PatchThread::errorListText(list), "[CriException]");
}

TEST_F(ScriptedEngine, ProgressIsPassedOnAfter1001DroppedReportsOrAQuarterSecond)
{
    PatchThread* worker = start();
    ASSERT_NE(worker, nullptr);
    QSignalSpy progress(worker, &PatchThread::signalGUI);
    qint64 done = 0;
    const auto report = [&](int times, qint64 step = 10) {
        for (int i = 0; i < times; ++i) {
            done += step;
            worker->OnDownloadState(5000000, done, 1000000);
        }
    };
    worker->OnDownloadState(5000000, 999, 0); // nothing to take a share of
    EXPECT_EQ(progress.count(), 0);
    QThread::msleep(300);
    report(1);
    ASSERT_EQ(progress.count(), 1) << "a quarter of a second after the start";
    EXPECT_EQ(progress.last().at(1).toInt(), 1);
    EXPECT_EQ(progress.last().at(4).toLongLong(), 5000000) << "the job size of the first report";
    report(1001);
    EXPECT_EQ(progress.count(), 1) << "quick reports are dropped";
    report(1);
    ASSERT_EQ(progress.count(), 2) << "the 1002nd is passed on";
    EXPECT_EQ(progress.last().at(2).toInt(), static_cast<int>(done * 100 / 1000000));
    EXPECT_EQ(progress.last().at(3).toLongLong(), done);
    QThread::msleep(300);
    worker->OnDownloadState(5000000, done, 1000000);
    EXPECT_EQ(progress.count(), 2) << "a report that did not grow is not passed on";
    report(1);
    EXPECT_EQ(progress.count(), 3) << "nor does it hold back the next one";
    worker->OnCompleteState(0, done + 50);
    worker->OnCompleteState(2000000, done + 50);
    ASSERT_EQ(progress.count(), 4) << "checking reports are never held back";
    EXPECT_EQ(progress.last().at(2).toInt(), static_cast<int>((done + 50) * 100 / 2000000));
}

TEST_F(ScriptedEngine, StartPauseAndResumeEventsNameTheKindOfJob)
{
    const struct
    {
        int installedVersion;
        const char* recordVersion;
        const char* start;
        const char* pause;
        const char* resume;
    } cases[] = {
        {0, "0", "game.download.start", "game.download.pause", "game.download.resume"},
        {42, "42", "game.update.start", "game.update.pause", "game.update.resume"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        record->installInfo().version = c.recordVersion;
        record->installInfo().installed = true;
        ASSERT_NE(start(c.installedVersion), nullptr);
        ToviInfoManager& jobs = ToviInfoManager::Instance();
        jobs.pausePatch(true);
        jobs.pausePatch(false);
        EXPECT_FALSE(record->installInfo().installed) << "a paused or resumed job is no installed game";
        for (const char* action : {c.start, c.pause, c.resume}) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !usage(action).isEmpty(); }, 5000)) << action;
            EXPECT_EQ(usage(action).first().value("action_info").toObject().value("game_code").toString(), code());
        }
        jobs.stopAllPatches();
    }
}

} // namespace
