// An update over two versions runs as one pass: each file goes on as soon as its own base is in
// place, a diff never meets a base it was not made against, and a failed or killed run leaves
// what the next run can finish.
#include "vexgame.h"

#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using vextest::RecordingHandler;
using vextest::VexGame;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Installs version 1, then makes version 3 live: game.exe then changes by a version 2 diff and
// a version 3 diff on top of it, data/text.txt by a version 3 diff only.
bool installFirstVersion(VexGame& game)
{
    game.setLive(1);
    RecordingHandler first;
    const bool ok = vextest::runOnce(game, first, game.info()) == 22 && game.installedAs(1);
    game.platform->recorder().clearAll();
    game.setLive(3);
    return ok;
}

bool has(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

struct DiffResults : RecordingHandler
{
    void OnDiffDecodeResult(bool, const char* folder, int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        applied.push_back(folder);
    }
    void OnDownloadState(int64_t job, int64_t done, int64_t total) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            progress.push_back(done);
            jobSize = job;
        }
        RecordingHandler::OnDownloadState(job, done, total);
    }
    bool sawApplied(const std::string& folder) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(applied.begin(), applied.end(), folder) != applied.end();
    }
    std::vector<std::string> applied;
    std::vector<int64_t> progress;
    int64_t jobSize = 0;
};

QStringList vexcliArguments(const VexGame& game)
{
    return {"--root", game.root(), "--service", "7", "--api", game.platform->httpOrigin() + "/apiv1",
            "--download", game.platform->httpOrigin() + "/game", "--verbose"};
}

} // namespace

TEST(EngineOverlap, ALaterVersionGoesOnWhileTheDiffOfAnEarlierOneWaitsAndItsOwnDiffWaitsForItsBase)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(installFirstVersion(game));
    game.env.setEnv("LIBVEX_DOWNLOAD_STREAMS", "2");
    // The version 2 diff of game.exe is held on the wire; nothing else is.
    game.setFaults(QJsonObject{{"/7/2/game.exe.xd", QJsonObject{{"kind", "stall"}, {"bytes", 0}, {"ms", 4000}}}});
    DiffResults handler;
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, game.info("1"));

    // The version 3 diff of another file is fetched while game.exe's version 2 diff is held...
    ASSERT_TRUE(game.platform->recorder().waitFor("download", 1, 20000));
    bool otherFetched = false;
    for (int i = 0; i < 200 && !otherFetched; ++i) {
        otherFetched = game.downloads("/game/7/3/data/text.txt.xd") > 0;
        if (!otherFetched)
            game.platform->recorder().waitFor("download", game.platform->recorder().count("download") + 1, 100);
    }
    EXPECT_TRUE(otherFetched);
    EXPECT_FALSE(handler.sawApplied("/game.exe"));
    // ... but game.exe's version 3 diff waits until its base, the version 2 file, is in place.
    EXPECT_EQ(game.downloads("/game/7/3/game.exe.xd"), 0);
    EXPECT_EQ(readAll(game.root() + "/game.exe"), readAll(game.versionFolder(1) + "/game.exe"));

    EXPECT_EQ(handler.waitForEnd(), 22);
    EXPECT_TRUE(game.installedAs(3));
    EXPECT_EQ(std::count(handler.applied.begin(), handler.applied.end(), "/game.exe"), 2);
    // Progress over both versions only grows, and ends at the whole job.
    ASSERT_FALSE(handler.progress.empty());
    EXPECT_TRUE(std::is_sorted(handler.progress.begin(), handler.progress.end()));
    EXPECT_EQ(handler.progress.back(), handler.jobSize);
}

TEST(EngineOverlap, AFailedDiffFailsTheFilesLaterDiffAndLeavesItsBaseAsItWas)
{
    struct Case
    {
        const char* name;
        bool wholeFileAlsoBad;
        int expectedState;
    } cases[] = {
        {"the retry pass fetches the file whole at the live version", false, 22},
        {"when the whole file is bad too, the base is left as it was", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(installFirstVersion(game));
        QJsonObject faults{{"/7/2/game.exe.xd", QJsonObject{{"kind", "corrupt"}}}};
        if (c.wholeFileAlsoBad)
            faults["/7/3/game.exe.gz"] = QJsonObject{{"kind", "corrupt"}};
        game.setFaults(faults);
        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info("1")), c.expectedState);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(has(handler.errorCodes(), 70000));
        EXPECT_TRUE(handler.sawState(16));
        // The version 3 diff is never fetched: its base is broken.
        EXPECT_EQ(game.downloads("/game/7/3/game.exe.xd"), 0);
        EXPECT_EQ(game.downloads("/game/7/3/game.exe.gz"), 1);
        if (c.expectedState == 22) {
            EXPECT_TRUE(game.installedAs(3));
        } else {
            EXPECT_TRUE(has(handler.errorCodes(), 80000));
            EXPECT_EQ(readAll(game.root() + "/game.exe"), readAll(game.versionFolder(1) + "/game.exe"));
            EXPECT_EQ(readAll(game.root() + "/data/text.txt"), readAll(game.versionFolder(3) + "/data/text.txt"));
        }
    }
}

TEST(EngineOverlap, ARunKilledAmidItsOverlappedFilesIsFinishedByTheNextRun)
{
    // Killed after the first file the run put in place, and after the third.
    for (const int placedBeforeKill : {1, 3}) {
        SCOPED_TRACE(placedBeforeKill);
        VexGame game;
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(installFirstVersion(game));
        game.env.setEnv("LIBVEX_DOWNLOAD_STREAMS", "2");
        // Every payload pauses before its first byte, so files finish one by one.
        game.setFaults(QJsonObject{{"*", QJsonObject{{"kind", "stall"}, {"bytes", 0}, {"ms", 300}}}});
        // Killed amid the other files' transfers and diffs.
        QByteArray seen;
        ASSERT_TRUE(vextest::killVexcliAfter(vexcliArguments(game), {"diff 1 ", "unzip 1 "}, placedBeforeKill, seen))
            << seen.toStdString();

        const QByteArray output = vextest::rerunWithoutFaults(game, vexcliArguments(game), 3);
        EXPECT_FALSE(output.contains("\nerror ")) << output.toStdString();
    }
}

TEST(EngineOverlap, AVersionListAskedForAheadIsCutWhenTheLiveDocumentFails)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(installFirstVersion(game));
    // The list would take 20 s; the live document is refused at once.
    game.setFaults(QJsonObject{{"/apiv1/get_version_list", QJsonObject{{"kind", "stall"}, {"bytes", 0}, {"ms", 20000}}},
                               {"/7/3/meta.json", QJsonObject{{"kind", "status"}, {"status", 404}}}});
    RecordingHandler handler;
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, game.info("1"));
    EXPECT_EQ(handler.waitForEnd(10000), 0);
    EXPECT_TRUE(has(handler.errorCodes(), 50006));
    EXPECT_TRUE(game.installedAs(1));
}

// One version is fetched while its work list is still being made. A run killed amid its files
// leaves the next run nothing to fetch again of what was in place: its list, made while its own
// transfers already go, skips every file the journals name, for an install and an update alike.
TEST(EngineOverlap, AOneVersionRunKilledAmidItsFilesIsFinishedWithoutFetchingWhatItPlaced)
{
    for (const int installed : {0, 1}) {
        SCOPED_TRACE(installed);
        VexGame game;
        ASSERT_TRUE(game.started());
        if (installed == 1) {
            game.setLive(1);
            RecordingHandler first;
            ASSERT_EQ(vextest::runOnce(game, first, game.info()), 22);
            game.platform->recorder().clearAll();
        }
        game.setLive(2);
        game.env.setEnv("LIBVEX_DOWNLOAD_STREAMS", "2");
        game.setFaults(QJsonObject{{"*", QJsonObject{{"kind", "stall"}, {"bytes", 0}, {"ms", 300}}}});
        QByteArray seen;
        ASSERT_TRUE(vextest::killVexcliAfter(vexcliArguments(game), {"diff 1 ", "unzip 1 "}, 1, seen))
            << seen.toStdString();
        QStringList placed;
        for (const QByteArray& line : seen.split('\n')) {
            if (line.startsWith("diff 1 ") || line.startsWith("unzip 1 "))
                placed << QString::fromUtf8(line.mid(line.indexOf(" 1 ") + 3));
        }
        ASSERT_FALSE(placed.isEmpty());

        vextest::rerunWithoutFaults(game, vexcliArguments(game), 2);
        for (const auto& request : game.platform->recorder().records("download")) {
            for (const QString& folder : placed)
                EXPECT_FALSE(request.path.endsWith(folder + ".gz") || request.path.endsWith(folder + ".xd"))
                    << request.path.toStdString();
        }
    }
}
