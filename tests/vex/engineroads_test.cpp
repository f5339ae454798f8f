#include "vexgame.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using vextest::RecordingHandler;
using vextest::VexGame;

namespace {

struct Road
{
    const char* name;
    int installedFirst; // 0: nothing installed before the run under test
    int live;
    int expectedState;
    int expectedVersion;
    const char* payloadAsked; // a payload kind the run must have fetched, or ""
};

int manifestVersion(const VexGame& game)
{
    QFile file(game.env.programDir() + "/gamemanifest/gamemanifest_7_live.zuf");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QJsonDocument::fromJson(file.readAll()).object().value("gameinfo").toObject().value("version").toString().toInt();
}

} // namespace

TEST(EngineRoads, EachRoadEndsWithTheGameAtTheLiveVersion)
{
    const Road roads[] = {
        {"a fresh install fetches every file whole", 0, 2, 22, 2, ".gz"},
        {"an update to the next version applies diffs", 1, 2, 22, 2, ".xd"},
        {"an update over two versions follows the version list", 1, 3, 22, 3, ".xd"},
        {"a game already at the live version ends with state 21", 2, 2, 21, 2, ""},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        if (road.installedFirst > 0) {
            game.setLive(road.installedFirst);
            RecordingHandler first;
            ASSERT_EQ(vextest::runOnce(game, first, game.info()), 22);
            ASSERT_TRUE(game.installedAs(road.installedFirst));
        }
        game.platform->recorder().clearAll();
        game.setLive(road.live);

        RecordingHandler handler;
        const int end = vextest::runOnce(game, handler, game.info());
        EXPECT_EQ(end, road.expectedState);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(handler.errorCodes().empty());
        EXPECT_TRUE(game.installedAs(road.expectedVersion));
        EXPECT_EQ(manifestVersion(game), road.expectedVersion);
        EXPECT_FALSE(QFile::exists(game.root() + "/__map"));
        if (*road.payloadAsked)
            EXPECT_GT(game.downloads(road.payloadAsked), 0);
        else
            EXPECT_EQ(game.platform->recorder().count("download"), 0);
    }
}

TEST(EngineRoads, TheVersionListRoadAsksForTheListAndEachVersionInOrder)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    game.setLive(1);
    RecordingHandler first;
    ASSERT_EQ(vextest::runOnce(game, first, game.info()), 22);
    game.platform->recorder().clearAll();
    game.setLive(3);

    RecordingHandler handler;
    ASSERT_EQ(vextest::runOnce(game, handler, game.info()), 22);
    QStringList asked;
    for (const auto& request : game.platform->recorder().records("patch"))
        asked << request.path.section('/', -1) + "?" + request.query.value("local_version");
    EXPECT_EQ(asked, QStringList({"get_live_version?1", "get_version_list?1"}));
    QStringList metas;
    for (const auto& request : game.platform->recorder().records("download")) {
        if (request.path.endsWith("meta.json"))
            metas << request.path;
    }
    EXPECT_EQ(metas, QStringList({"/game/7/3/meta.json", "/game/7/2/meta.json"}));
    // The executable changed in both versions: its version 2 diff is applied before its version 3 diff.
    QStringList diffs;
    for (const auto& request : game.platform->recorder().records("download")) {
        if (request.path.endsWith("game.exe.xd"))
            diffs << request.path;
    }
    EXPECT_EQ(diffs, QStringList({"/game/7/2/game.exe.xd", "/game/7/3/game.exe.xd"}));
    const std::vector<int> states = handler.states();
    EXPECT_NE(std::find(states.begin(), states.end(), 8), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), 10), states.end());
}

TEST(EngineRoads, TheCallerLearnsTheLiveVersionFromInsideTheStateCallback)
{
    struct Reader : RecordingHandler
    {
        LibVex::LibVexFacade* engine = nullptr;
        LibVex::lastVersionInfo seen{};
        void OnState(LibVex::downloadState state) override
        {
            if (state == LibVex::liveMetaReceived)
                seen = engine->GetLastVersionInfo();
            RecordingHandler::OnState(state);
        }
    };
    VexGame game;
    ASSERT_TRUE(game.started());
    Reader reader;
    LibVex::LibVexFacade engine;
    reader.engine = &engine;
    vextest::startEngine(engine, reader, game.info());
    ASSERT_EQ(reader.waitForEnd(), 22);
    EXPECT_EQ(reader.seen.version_no, 2);
    EXPECT_STREQ(reader.seen.execution, "game.exe");
    EXPECT_STREQ(reader.seen.service_name, "Test game");
    EXPECT_EQ(engine.GetRegServiceCode("live"), 2);
    engine.ResetRegServiceCode("live");
    EXPECT_EQ(engine.GetRegServiceCode("live"), 0);
    EXPECT_EQ(engine.GetRegServiceCode(nullptr), 0);
}
