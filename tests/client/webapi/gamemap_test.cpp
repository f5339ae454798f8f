#include "client/records/gamemap.h"

#include "client/records/gamedata.h"
#include "signedinfixture.h"
#include "textreceiver.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

using HvType_Game::GameData;
using HvType_Game::GameInstallInfo;

// What the installed-game records of this computer say: game 14 is installed.
GameInstallInfo installedGames(const QString& code)
{
    GameInstallInfo info;
    if (code == "14") {
        info.installed = true;
        info.gamePath = "C:\\Games\\QUARNApps\\Alpha";
        info.version = "3";
        info.execName = "alpha.exe";
    }
    return info;
}

class GameMapTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        map.setMemberNo(kMember);
    }

    static QStringList names(const QList<GameData*>& list)
    {
        QStringList result;
        for (const GameData* game : list)
            result << (game->catalogue() ? game->catalogue()->gameName : QString());
        return result;
    }

    GameMap map{&installedGames};
};

TEST_F(GameMapTest, LoadsEveryReadableGameOfTheLibrary)
{
    QSignalSpy folders(&map, &GameMap::libraryFoldersFound);
    QSignalSpy loaded(&map, &GameMap::gameMapLoaded);
    EXPECT_TRUE(map.loadGameMap());
    EXPECT_EQ(loaded.count(), 1);

    const QMap<QString, GameData*> games = map.getGameMap();
    EXPECT_EQ(games.keys(), (QStringList{"11", "14"}));
    GameData* beta = games.value("11");
    GameData* alpha = games.value("14");
    ASSERT_TRUE(beta && alpha);
    EXPECT_EQ(beta->ratings(), (QSet<uint>{15, 18}));
    EXPECT_EQ(alpha->ratings(), (QSet<uint>{0})) << "a rating text that is no number is 0";
    EXPECT_EQ(beta->catalogue()->siteUrl, "http://cafe/11") << "the cafe address replaces the site";
    EXPECT_EQ(beta->playLog().playTime, 120);
    EXPECT_EQ(beta->playLog().lastPlayDate, 1600000000000LL);
    EXPECT_EQ(alpha->playLog().playTime, -1);
    EXPECT_TRUE(alpha->installInfo().installed);
    EXPECT_EQ(alpha->installInfo().gamePath, "C:/Games/QUARNApps/Alpha");
    EXPECT_EQ(alpha->installInfo().version, "3");
    EXPECT_EQ(alpha->installInfo().execName, "alpha.exe");
    EXPECT_FALSE(beta->installInfo().installed);
    EXPECT_TRUE(beta->purchase().purchased);

    ASSERT_EQ(folders.count(), 1);
    EXPECT_EQ(folders.first().first().toStringList(), QStringList{"C:/Games"});
    EXPECT_EQ(names(map.getGameList()), (QStringList{"Alpha", "beta"})) << "the installed game comes first";
}

TEST_F(GameMapTest, InstallChangesResortTheList)
{
    map.loadGameMap();
    GameData* beta = map.getGameMap().value("11");
    GameData* alpha = map.getGameMap().value("14");
    alpha->clearInstallInfo();
    EXPECT_EQ(names(map.getGameList()), (QStringList{"Alpha", "beta"})) << "both only purchased: by name";
    beta->setInstalled();
    EXPECT_EQ(names(map.getGameList()), (QStringList{"beta", "Alpha"}));
}

TEST_F(GameMapTest, ABackgroundLoadHandsOverRecordsOwnedByTheMapsThread)
{
    QSignalSpy loaded(&map, &GameMap::gameMapLoaded);
    map.loadInBackground();
    ASSERT_TRUE(loaded.wait(10000));
    const QMap<QString, GameData*> games = map.getGameMap();
    ASSERT_EQ(games.size(), 2);
    for (GameData* game : games)
        EXPECT_EQ(game->thread(), QThread::currentThread());
    EXPECT_EQ(map.getGameList().size(), 2);

    QSignalSpy changed(games.value("11"), &GameData::signalInstallInfoChanged);
    games.value("14")->clearInstallInfo();
    games.value("11")->setInstalled();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(names(map.getGameList()).first(), "beta");
}

TEST_F(GameMapTest, AMapGoneBeforeItsBackgroundLoadEndsGetsNothing)
{
    platform->fixtures().setState("stall", QJsonObject{{"/game/v1.0/display/list", 300}});
    auto doomed = std::make_unique<GameMap>(&installedGames);
    doomed->setMemberNo(kMember);
    doomed->loadInBackground();
    doomed.reset();
    // A whole load: the list, two games' information, two cafes and the play logs.
    EXPECT_TRUE(platform->recorder().waitFor("game", 6, 10000)) << "the load runs to its end without its map";
    QTest::qWait(200);
}

TEST_F(GameMapTest, AGameWhoseInformationFailsIsLeftOut)
{
    answer("/game/v1.0", QJsonObject{{"result", "500"}}, 1);
    map.loadGameMap();
    EXPECT_EQ(map.getGameMap().keys(), QStringList{"11"}) << "the first game asked for (14) failed";
    EXPECT_EQ(map.getGameList().size(), 1);
}

TEST_F(GameMapTest, AFailedListGivesAnEmptyLibrary)
{
    map.loadGameMap();
    answer("/game/v1.0/display/list", QJsonObject{{"result", "500"}});
    EXPECT_TRUE(map.loadGameMap());
    EXPECT_TRUE(map.getGameMap().isEmpty());
    EXPECT_TRUE(map.getGameList().isEmpty());
}

TEST_F(GameMapTest, PlayLogsOnlyTouchGamesOfTheMap)
{
    map.loadGameMap();
    GameData* beta = map.getGameMap().value("11");
    QSignalSpy changed(beta, &GameData::signalDataLogChanged);
    map.onGameLogRes(R"({"result":"0","value":[{"game_no":11,"play_time":7,"last_play_date":5},
                                              {"game_no":12,"play_time":9,"last_play_date":6}]})");
    EXPECT_EQ(beta->playLog().playTime, 7);
    EXPECT_EQ(beta->playLog().lastPlayDate, 5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toString(), "11");
    map.onGameLogRes(R"({"result":"3","value":[{"game_no":11,"play_time":1}]})");
    EXPECT_EQ(beta->playLog().playTime, 7) << "a refused reply changes nothing";
}

TEST_F(GameMapTest, AllVersionsListTheInstalledVersions)
{
    map.loadGameMap();
    TextReceiver receiver;
    QSignalSpy received(&receiver, &TextReceiver::received);
    EXPECT_EQ(map.getAllVersions(&receiver, "onResult"), 0);
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(field(last("game"), "versions"), R"([{"11":0},{"14":3}])");
}

TEST_F(GameMapTest, LiveVersionDecidesWhetherAnUpdateIsNeeded)
{
    struct Case { const char* name; const char* installed; bool update; };
    const Case cases[] = {
        {"installed 3, live 4", "3", true},
        {"installed 4, live 4", "4", false},
        {"installed 5, live 4", "5", false},
        {"no installed version", "", false},
    };
    platform->fixtures().setState("patchLive", QJsonObject{{"11", "4"}});
    for (const Case& c : cases) {
        GameData game;
        game.installInfo().version = c.installed;
        QString url;
        QString version = "old";
        EXPECT_EQ(GameMap::getLiveVersion("11", &game, &url, &version), c.update) << c.name;
        EXPECT_EQ(version, "4") << c.name;
        EXPECT_TRUE(url.endsWith("/game/11/4/meta.json")) << c.name << ": " << qPrintable(url);
    }

    struct Failure { const char* name; QJsonObject reply; };
    const Failure failures[] = {
        {"a refusal", QJsonObject{{"result", "7"}}},
        {"no value", QJsonObject{{"result", "0"}}},
    };
    for (const Failure& f : failures) {
        answer("/apiv1/get_live_version", f.reply);
        GameData game;
        game.installInfo().version = "3";
        QString version = "old";
        EXPECT_FALSE(GameMap::getLiveVersion("11", &game, nullptr, &version)) << f.name;
        EXPECT_EQ(version, "old") << f.name;
    }
}

TEST(GameMapRulesTest, GameNumbersAndRatingsReadFromTheList)
{
    const QString reply = R"({"result":"0","value":[{"game_no":"42","grade":[{"rating":15}]},
        {"game_no":42,"grade":[{"rating":"18"},{"rating":"x"},{"other":1}]},{"game_no":7,"grade":[{"rating":3}]}]})";
    EXPECT_EQ(GameMap::getGameRatings("42", reply), (QSet<uint>{15, 18, 0})) << "text 42 and number 42 are one game";
    EXPECT_EQ(GameMap::getGameRatings("7", reply), (QSet<uint>{3}));
    EXPECT_TRUE(GameMap::getGameRatings("8", reply).isEmpty());
    EXPECT_TRUE(GameMap::getGameRatings("42", "not json").isEmpty());
}

TEST(GameMapRulesTest, LibraryFolderOfAnInstalledGame)
{
    struct Case { const char* name; const char* path; const char* folder; };
    const Case cases[] = {
        {"the app folder is cut", "C:/Games/QUARNApps/Foo", "C:/Games"},
        {"a trailing slash is dropped", "D:/Lib/Foo/", "D:/Lib"},
        {"the Games folder is cut ignoring case", "E:/x/games/Foo", "E:/x"},
        {"a plain parent stays", "/home/u/lib/Foo", "/home/u/lib"},
        {"a path without parent gives nothing", "Foo", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameMap::libraryFolderOf(c.path), c.folder) << c.name;

    QStringList listPath{"C:/Games"};
    EXPECT_FALSE(GameMap::mergeLibraryFolders(listPath, {"C:/Games"}));
    EXPECT_TRUE(GameMap::mergeLibraryFolders(listPath, {"c:/games", "D:/Lib"}));
    EXPECT_EQ(listPath, (QStringList{"C:/Games", "c:/games", "D:/Lib"})) << "compared case-sensitively";
}

TEST(GameMapRulesTest, DisplayOrder)
{
    auto game = [](const char* name, bool installed, bool purchased) {
        auto record = std::make_unique<GameData>();
        record->parseGameInfo(QStringLiteral(R"({"result":0,"value":{"game_no":1,"game_name":"%1"}})").arg(name));
        record->installInfo().installed = installed;
        record->purchase().purchased = purchased;
        return record;
    };
    const auto beta = game("Beta", true, true);
    const auto alpha = game("alpha", true, true);
    const auto zeta = game("zeta", false, true);
    const auto free = game("Aaa", false, false);
    EXPECT_TRUE(GameMap::displayLessThan(beta.get(), alpha.get())) << "upper case first";
    EXPECT_FALSE(GameMap::displayLessThan(alpha.get(), beta.get()));
    EXPECT_TRUE(GameMap::displayLessThan(alpha.get(), zeta.get())) << "installed before only purchased";
    EXPECT_TRUE(GameMap::displayLessThan(zeta.get(), free.get())) << "purchased before not purchased";
}

} // namespace
