#include "vexgame.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using vextest::RecordingHandler;
using vextest::VexGame;

namespace {

// Every payload pauses a while after its first bytes, so a run is reliably caught mid-download.
void slowDownloads(VexGame& game)
{
    game.setFaults(QJsonObject{{"*", QJsonObject{{"kind", "stall"}, {"bytes", 20000}, {"ms", 300}}}});
}

constexpr int kPayloads = 7; // files of version 2

QStringList vexcliArguments(const VexGame& game)
{
    return {"--root", game.root(), "--service", "7", "--api", game.platform->httpOrigin() + "/apiv1",
            "--download", game.platform->httpOrigin() + "/game"};
}

} // namespace

TEST(EngineLifecycle, AStoppedRunEndsWithStateZeroAndTheNextStartFinishesIt)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    slowDownloads(game);
    game.env.setEnv("LIBVEX_DOWNLOAD_STREAMS", "2"); // files finish one after another
    RecordingHandler handler;
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, game.info());
    ASSERT_TRUE(handler.waitForPlaced(2));
    engine.Stop();
    EXPECT_EQ(handler.waitForEnd(), 0);
    EXPECT_TRUE(handler.errorCodes().empty());
    const int fetchedFirst = game.downloads(".gz");

    game.setFaults(QJsonObject());
    game.platform->recorder().clearAll();
    handler.reset();
    engine.Start();
    EXPECT_EQ(handler.waitForEnd(), 22);
    EXPECT_EQ(handler.terminalCount(), 1);
    EXPECT_TRUE(game.installedAs(2));
    EXPECT_LT(game.downloads(".gz"), kPayloads);
    EXPECT_GE(fetchedFirst + game.downloads(".gz"), kPayloads);
}

TEST(EngineLifecycle, AKilledRunLosesNoFinishedFileAndCompletesOnTheNextRun)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    slowDownloads(game);
    game.env.setEnv("LIBVEX_DOWNLOAD_STREAMS", "2"); // files finish one after another
    QByteArray seen;
    ASSERT_TRUE(vextest::killVexcliAfter(vexcliArguments(game) << "--verbose", {"unzip 1 "}, 2, seen))
        << seen.toStdString();

    vextest::rerunWithoutFaults(game, vexcliArguments(game), 2);
    EXPECT_LT(game.downloads(".gz"), kPayloads);
}

TEST(EngineLifecycle, APausedRunWaitsAndGoesOnAfterResume)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    slowDownloads(game);
    RecordingHandler handler;
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, game.info());
    ASSERT_TRUE(handler.waitForDownloads(1));
    engine.Pause();
    EXPECT_EQ(handler.waitForEnd(1500), -1);
    EXPECT_TRUE(handler.sawState(2));
    game.setFaults(QJsonObject());
    engine.Resume();
    EXPECT_EQ(handler.waitForEnd(), 22);
    EXPECT_TRUE(game.installedAs(2));
}

TEST(EngineLifecycle, TheDestructorJoinsEveryThreadWhileCallbacksAreInFlight)
{
    struct SlowHandler : RecordingHandler
    {
        std::atomic<bool> gone{false};
        std::atomic<int> late{0};
        void OnState(LibVex::downloadState state) override
        {
            if (gone)
                ++late;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            RecordingHandler::OnState(state);
        }
        void OnDownloadState(int64_t a, int64_t b, int64_t c) override
        {
            if (gone)
                ++late;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            RecordingHandler::OnDownloadState(a, b, c);
        }
    };
    VexGame game;
    ASSERT_TRUE(game.started());
    slowDownloads(game);
    SlowHandler handler;
    auto engine = std::make_unique<LibVex::LibVexFacade>();
    vextest::startEngine(*engine, handler, game.info());
    ASSERT_TRUE(handler.waitForDownloads(1));
    engine.reset();
    handler.gone = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(handler.late.load(), 0);
    EXPECT_EQ(handler.terminalCount(), 1); // the stop is reported before the engine is gone
}

TEST(EngineLifecycle, TheErrorListCanBeReadFromInsideTheErrorCallback)
{
    struct Reader : RecordingHandler
    {
        LibVex::LibVexFacade* engine = nullptr;
        QStringList listed;
        void OnError(LibVex::errorCode code, const char* text) override
        {
            if (code == LibVex::ER_EXCEPTION_PROCESS) {
                const LibVex::errorListInfo list = engine->GetErrorList();
                for (int i = 0; i < list.count; ++i)
                    listed << QString::fromLocal8Bit(list.error_list[i]);
            }
            RecordingHandler::OnError(code, text);
        }
    };
    VexGame game;
    ASSERT_TRUE(game.started());
    game.setFaults(QJsonObject{{"/7/2/game.exe.gz", QJsonObject{{"kind", "corrupt"}}}});
    Reader reader;
    LibVex::LibVexFacade engine;
    reader.engine = &engine;
    vextest::startEngine(engine, reader, game.info());
    ASSERT_EQ(reader.waitForEnd(), 0);
    EXPECT_GE(reader.listed.size(), 3); // the first failure, the retry failure and 80000 itself
    EXPECT_TRUE(reader.listed.filter("download hash error /game.exe").size() >= 2) << reader.listed.join("|").toStdString();
    EXPECT_TRUE(reader.listed.last().contains("ER_EXCEPTION_PROCESS_FAIL"));
}
