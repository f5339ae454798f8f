#include "client/records/gamedata.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using HvType_Game::GameCatalogueInfo;
using HvType_Game::GameData;

TEST(GameDataTest, StartsWithDefaultsAndNoCatalogue)
{
    GameData game;
    EXPECT_EQ(game.parent(), nullptr);
    EXPECT_TRUE(game.gameCode().isEmpty());
    EXPECT_EQ(game.catalogue(), nullptr);
    EXPECT_TRUE(game.images().isEmpty());
    EXPECT_EQ(game.installInfo().version, "0");
    EXPECT_EQ(game.installInfo().state, -1);
    EXPECT_EQ(game.playLog().playTime, -1);
    EXPECT_EQ(game.playLog().lastPlayDate, -1);
    EXPECT_FALSE(game.purchase().purchased);
    EXPECT_EQ(game.getStateFlags(), 0);
}

TEST(GameDataTest, ParsesTheGameInformationReply)
{
    GameData game;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString reply = R"({"result":"0","value":{"game_no":1001,"game_name":"Beta","desc":"d","developer":"dev",
        "distributor":"dis","genre":"rpg","client_list_img":"l.png","site_url":"http://site","game_home_img":"h.png",
        "game_manager_no":"9007199254740993","purchase_game_yn":true,"game_install_dir_name":"BetaDir",
        "images":[{"image_id":3,"game_no":1001,"lang_code":"en","image_type":"slide","url":"u","order":2,"upd_dt":1500000000000},
                  {"url":"v"}]}})";
    ASSERT_EQ(game.parseGameInfo(reply), 0);
    EXPECT_EQ(game.reply(), reply);
    EXPECT_EQ(game.gameCode(), "1001");
    ASSERT_NE(game.catalogue(), nullptr);
    EXPECT_EQ(game.catalogue()->gameName, "Beta");
    EXPECT_EQ(game.catalogue()->gameInstallDirName, "BetaDir");
    EXPECT_EQ(game.catalogue()->siteUrl, "http://site");
    EXPECT_EQ(game.gameManagerNo(), "9007199254740993");
    EXPECT_TRUE(game.purchase().purchased);
    ASSERT_EQ(game.images().size(), 2);
    EXPECT_EQ(game.images()[0].imageId, 3);
    EXPECT_EQ(game.images()[0].gameNo, "1001");
    EXPECT_EQ(game.images()[0].langCode, "en");
    EXPECT_EQ(game.images()[0].order, 2);
    EXPECT_EQ(game.images()[0].updDt, 1500000000000LL);
    EXPECT_EQ(game.images()[1].langCode, "ko");
    EXPECT_GE(game.images()[1].updDt, before) << "an image without upd_dt carries the parse time";
    EXPECT_LE(game.images()[1].updDt, QDateTime::currentMSecsSinceEpoch());
}

TEST(GameDataTest, RepliesThatAreNotASuccessLeaveTheRecord)
{
    struct Case { const char* name; const char* reply; int code; bool keepsCatalogue; };
    const Case cases[] = {
        {"not JSON", "Operation canceled", -1, true},
        {"no result", R"({"value":{"game_no":5}})", -1, true},
        {"refusal as text", R"({"result":"1002"})", 1002, true},
        {"refusal as number", R"({"result":1002,"value":{"game_no":5}})", 1002, true},
        {"success without value drops the catalogue", R"({"result":0})", -1, false},
    };
    for (const Case& c : cases) {
        GameData game;
        ASSERT_EQ(game.parseGameInfo(R"({"result":0,"value":{"game_no":7,"game_name":"Old"}})"), 0);
        EXPECT_EQ(game.parseGameInfo(c.reply), c.code) << c.name;
        EXPECT_EQ(game.catalogue() != nullptr, c.keepsCatalogue) << c.name;
        EXPECT_EQ(game.gameCode(), "7") << c.name;
        EXPECT_EQ(game.reply(), c.reply) << c.name;
    }
}

TEST(GameDataTest, CatalogueFieldRules)
{
    const GameCatalogueInfo::FixedFolderGames fixed{"8", "11", "14"};
    struct Case { const char* name; const char* value; const char* gameNo; const char* folder; };
    const Case cases[] = {
        {"game number given as text reads as 0", R"({"game_no":"42","game_name":"G"})", "0", "G"},
        {"missing folder name is the game name", R"({"game_no":42,"game_name":"G"})", "42", "G"},
        {"missing folder name of the duskhammer game", R"({"game_no":11,"game_name":"G"})", "11", "Duskhammer"},
        {"missing folder name of the ironvigil game", R"({"game_no":8})", "8", "Ironvigil"},
        {"missing folder name of the thornquay game", R"({"game_no":14})", "14", "thornquay"},
        {"a given folder name wins", R"({"game_no":11,"game_install_dir_name":"X"})", "11", "X"},
        {"nothing at all keeps the defaults", R"({})", "-1", "Game Name"},
        {"a game number beyond 64 bits reads as 0", R"({"game_no":1e300,"game_name":"G"})", "0", "G"},
    };
    for (const Case& c : cases) {
        const QJsonObject value = QJsonDocument::fromJson(c.value).object();
        const GameCatalogueInfo info = GameCatalogueInfo::fromJson(value, fixed);
        EXPECT_EQ(info.gameNo, c.gameNo) << c.name;
        EXPECT_EQ(info.gameInstallDirName, c.folder) << c.name;
    }
}

TEST(GameDataTest, StateFlagsAndInstallChangesAreAnnounced)
{
    GameData game;
    ASSERT_EQ(game.parseGameInfo(R"({"result":0,"value":{"game_no":77,"purchase_game_yn":true}})"), 0);
    game.installInfo().installed = true;
    game.installInfo().paused = true;
    EXPECT_EQ(game.getStateFlags(), 13) << "purchased, installed, paused and not patching";

    QSignalSpy changed(&game, &GameData::signalInstallInfoChanged);
    game.installInfo().patching = true;
    game.installInfo().version = "5";
    game.setInstalled();
    EXPECT_EQ(game.getStateFlags(), 9);
    game.clearInstallInfo();
    EXPECT_EQ(game.getStateFlags(), 1);
    EXPECT_EQ(game.installInfo().version, "0");
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toString(), "77");
    EXPECT_EQ(changed.at(1).at(0).toString(), "77");
}

} // namespace
