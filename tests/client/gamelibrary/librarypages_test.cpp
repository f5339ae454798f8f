#include "libraryfixture.h"

#include "client/gamelibrary/gamepagecontent.h"
#include "client/gamelibrary/qgameblockbox.h"
#include "client/gamelibrary/qgamecarditem.h"
#include "client/gamelibrary/qgamelibrarycard.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/gamelibrary/qgamesidetree.h"

#include <QImage>
#include <QMenu>
#include <QSet>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using LibraryPagesTest = LibraryFixture;

TEST_F(LibraryPagesTest, CardsKeepTheOrderTheyWereAddedInAndAGameOnlyOnce)
{
    QGameLibraryCard card;
    card.resize(1200, 700);
    QStringList order;
    for (const HvType_Game::GameData* game : map.getGameList())
        order << game->gameCode();
    ASSERT_EQ(order.size(), 3);
    for (const QString& code : order)
        EXPECT_TRUE(card.addGame(code)) << qPrintable(code);
    EXPECT_FALSE(card.addGame(order.first())) << "a game already shown";
    EXPECT_FALSE(card.addGame("99")) << "a game the library lacks";
    EXPECT_EQ(card.gameCodes(), order);
    EXPECT_EQ(card.card("14")->nameText(), "Alpha");
}

TEST_F(LibraryPagesTest, ChoosingACardAsksForItsPageOnce)
{
    QGameLibraryCard card;
    card.resize(1200, 700);
    card.show();
    ASSERT_TRUE(card.addGame("11"));
    ASSERT_TRUE(card.addGame("14"));
    QSignalSpy shown(&card, &QGameLibraryCard::signalShowGamePage);
    QTest::mouseClick(card.card("14"), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(card.card("14"), Qt::RightButton, {}, QPoint(20, 20));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().first().toString(), "14");
}

TEST_F(LibraryPagesTest, PlayButtonFollowsInstallStateJobAndMaintenance)
{
    platform->fixtures().setState("patchLive", QJsonObject{{"11", "4"}});
    install("11", env.root() + "/lib/QUARNApps/beta", "4");
    QGamePage page("11");
    page.resize(1200, 768);
    EXPECT_EQ(page.playState(), PlayButtonState::Play) << "installed at the live version";
    EXPECT_TRUE(map.getGameMap().value("11")->installInfo().installed) << "the page re-reads the installed-game record";

    page.setTextPatchSlot("11", 3, 40, 4 * 1024 * 1024, 10 * 1024 * 1024);
    EXPECT_EQ(page.progressText(), "Downloading 40%  ·  4.0 MB of 10.0 MB");
    page.setTextPatchSlot("14", 3, 90, 1, 2);
    EXPECT_EQ(page.progressText(), "Downloading 40%  ·  4.0 MB of 10.0 MB") << "another game's progress is not shown";

    HvType_Game::GameData* game = map.getGameMap().value("11");
    game->installInfo().patching = true;
    page.updatePlayBtnStatus();
    EXPECT_EQ(page.playState(), PlayButtonState::Pause);
    game->installInfo().paused = true;
    page.pausePatch("11", true);
    EXPECT_EQ(page.playState(), PlayButtonState::Resume);
    EXPECT_EQ(page.progressText(), "Paused 40%  ·  4.0 MB of 10.0 MB");
    game->installInfo().patching = game->installInfo().paused = false;
    page.finishPatch("11", 4, "game.sh", "");
    EXPECT_EQ(page.playState(), PlayButtonState::Play);

    page.setGamingNow(true);
    EXPECT_EQ(page.playState(), PlayButtonState::Playing);
    EXPECT_FALSE(page.playButton()->isEnabled());
    game->installInfo().patching = true;
    page.updatePlayBtnStatus();
    EXPECT_EQ(page.playState(), PlayButtonState::Pause) << "never Playing while its files are written";
    game->installInfo().patching = false;
    page.setGamingNow(false);
    EXPECT_EQ(page.playState(), PlayButtonState::Play);
}

TEST_F(LibraryPagesTest, OutdatedInstallOffersAnUpdate)
{
    platform->fixtures().setState("patchLive", QJsonObject{{"11", "4"}});
    install("11", env.root() + "/lib/QUARNApps/beta", "3");
    QGamePage page("11");
    EXPECT_EQ(page.playState(), PlayButtonState::Update);
    QGamePage other("8");
    EXPECT_EQ(other.playState(), PlayButtonState::Install);
}

TEST_F(LibraryPagesTest, APageShowsItsMaintenanceNoticeFromTheStart)
{
    QGamePage page("14");
    EXPECT_TRUE(QTest::qWaitFor([&page] { return page.isUnderMaintenance(); }, 5000));
    EXPECT_EQ(page.playState(), PlayButtonState::Maintenance);
}

TEST_F(LibraryPagesTest, MaintenanceNoticeIsPlainTextAndBlocksPlay)
{
    QGamePage page("14");
    QSignalSpy play(&page, &QGamePage::signalPlayGame);
    page.getGameMaintenance(true);
    EXPECT_TRUE(QTest::qWaitFor([&page] { return page.isUnderMaintenance(); }, 5000));
    EXPECT_EQ(page.playState(), PlayButtonState::Maintenance);
    EXPECT_TRUE(page.maintenanceText().contains("Harbour <b>repairs</b>")) << qPrintable(page.maintenanceText());
    EXPECT_EQ(play.count(), 0);

    QGamePage free("8");
    QSignalSpy freePlay(&free, &QGamePage::signalPlayGame);
    free.getGameMaintenance(false);
    QTest::qWait(300);
    EXPECT_EQ(freePlay.count(), 0) << "asked without starting";
    QTest::mouseClick(free.playButton(), Qt::LeftButton);
    EXPECT_EQ(freePlay.count(), 0) << "the answer comes later";
    ASSERT_TRUE(freePlay.wait(5000)) << "a click asks for maintenance, then for the game";
    ASSERT_EQ(freePlay.count(), 1);
    EXPECT_EQ(freePlay.first().first().toString(), "8");
    EXPECT_FALSE(free.parseGameMaintenanceRes(R"({"value": {"maintenance_info": []}})"));
    EXPECT_TRUE(free.maintenanceText().isEmpty());
}

TEST_F(LibraryPagesTest, SideTreeListsInstalledGamesFirstAndOffersDeletionOnlyForThem)
{
    install("8", env.root() + "/lib/QUARNApps/free", "1");
    QGamePage page("8");
    QGameSideTree* tree = page.sideTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->gameAt(0), "8");
    auto actions = [tree](const QString& code) {
        std::unique_ptr<QMenu> menu(tree->makeContextMenu(code, nullptr));
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    };
    EXPECT_EQ(actions("8"), (QStringList{"Play", "Game Home", "Create Desktop Shortcut", "Delete Game"}));
    EXPECT_EQ(actions("14"), (QStringList{"Install", "Game Home"}));

    QSignalSpy deleting(&page, &QGamePage::signalDeleteGame);
    std::unique_ptr<QMenu> menu(tree->makeContextMenu("8", nullptr));
    menu->actions().last()->trigger();
    ASSERT_EQ(deleting.count(), 1);
    EXPECT_EQ(deleting.first().first().toString(), "8");
}

TEST(QGameBlockBoxTest, RowsPutTheSecondTextFirst)
{
    QGameBlockBox box;
    box.addReason("Restricted", "Cheating <b>reported</b>", "Until 2030.01.01 00:00:00");
    box.addReason("Second", "Reason", "Until");
    ASSERT_EQ(box.rowCount(), 2);
    EXPECT_EQ(box.rowTexts(0), (QStringList{"Cheating <b>reported</b>", "Restricted", "Until 2030.01.01 00:00:00"}));
    EXPECT_EQ(box.rowTexts(1), (QStringList{"Reason", "Second", "Until"}));
}

} // namespace

namespace {

TEST_F(LibraryPagesTest, ACardWithoutAPictureDrawsItsOwnCover)
{
    QGameLibraryCard card;
    card.resize(1200, 700);
    ASSERT_TRUE(card.addGame("11"));
    QGameCardItem* item = card.card("11");
    EXPECT_TRUE(item->showsPlaceholder()) << "the fixture game has no list picture";
    const QImage drawn = item->grab().toImage();
    // The drawn cover is not the card's flat background: it carries the game's initial.
    QSet<QRgb> colours;
    for (int x = 10; x < QGameCardItem::kWidth - 10; x += 3) {
        for (int y = 10; y < QGameCardItem::kHeight - 50; y += 3)
            colours.insert(drawn.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20);
}

} // namespace

namespace {

TEST_F(LibraryPagesTest, ThePageShowsWhenTheGameWasLastPlayedAndForHowLong)
{
    HvType_Game::GameData* game = map.getGameMap().value("11");
    QGamePage page("11");
    EXPECT_EQ(page.playLogText(), "") << "never played";
    struct Case { qint64 agoSecs; int minutes; const char* text; };
    const Case cases[] = {
        {3 * 86400, 185, "Last played 3 days ago  ·  Played for 3 h 5 min"},
        {120, 42, "Last played 2 minutes ago  ·  Played for 42 min"},
    };
    for (const Case& c : cases) {
        game->playLog().lastPlayDate = QDateTime::currentMSecsSinceEpoch() - c.agoSecs * 1000;
        game->playLog().playTime = c.minutes;
        emit game->signalDataLogChanged("11");
        EXPECT_EQ(page.playLogText(), c.text);
    }
}

} // namespace

namespace {

TEST_F(LibraryPagesTest, ACardOfAGameUnderMaintenanceSaysSo)
{
    QGameLibraryCard card;
    ASSERT_TRUE(card.addGame("14"));
    ASSERT_TRUE(card.addGame("11"));
    EXPECT_TRUE(QTest::qWaitFor([&card] { return card.card("14")->isUnderMaintenance(); }, 5000));
    EXPECT_EQ(card.card("14")->stateText(), "Under maintenance");
    QTest::qWait(200);
    EXPECT_EQ(card.card("11")->stateText(), "Not installed");
}

} // namespace

namespace {

TEST_F(LibraryPagesTest, ThePageAsksForAndShowsItsBannersAndTimeline)
{
    writeFixture("games.json", QJsonDocument::fromJson(R"({"games": [
        {"game_no": 11, "game_name": "beta", "live_version": 4, "maintenance": [],
         "banners": [{"title": "Season one", "img": "http://127.0.0.1:1/img/b.png"}, {"title": "Forge week"}],
         "timeline": [{"post_no": 1, "msg": "Welcome", "img": "/etc/passwd"}, {"post_no": 2, "msg": "Patch notes"}]}]})")
                                   .object());
    QGamePage page("11");
    EXPECT_TRUE(QTest::qWaitFor([&page] { return !page.timelineTexts().isEmpty() && !page.bannerTexts().isEmpty(); }, 5000));
    EXPECT_EQ(page.bannerTexts(), (QStringList{"Season one", "Forge week"}));
    EXPECT_EQ(page.timelineTexts(), (QStringList{"Welcome", "Patch notes"}));
    const QList<GamePageContent::Item> posts = GamePageContent::timeline(
        R"({"result": "0", "value": [{"msg": "Welcome", "img": "/etc/passwd"}, {"msg": "x", "img": "https://a.example/p.png"}]})");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts.at(0).picture, "") << "a local path is never a picture address";
    EXPECT_EQ(posts.at(1).picture, "https://a.example/p.png");
    EXPECT_TRUE(GamePageContent::banners(R"({"result": "404", "value": [{"title": "x"}]})").isEmpty());
}

TEST_F(LibraryPagesTest, ThePageShowsTheVersionsThePlatformListsForTheMembersGames)
{
    install("11", env.root() + "/lib/QUARNApps/beta", "3");
    QGamePage page("11");
    ASSERT_TRUE(QTest::qWaitFor([&page] { return !page.versionText().isEmpty(); }, 5000));
    EXPECT_EQ(page.versionText(), "Version 3 installed, version 4 available");
    EXPECT_EQ(page.playState(), PlayButtonState::Update);
    // One list for the whole library, each game with its installed version, 0 when not installed.
    const testplatform::RecordedRequest asked = [this] {
        for (const auto& request : platform->recorder().records("game")) {
            if (request.path == "/apiv1/get_all_versions")
                return request;
        }
        return testplatform::RecordedRequest();
    }();
    EXPECT_EQ(field(asked, "versions"), R"([{"11":3},{"14":0},{"8":0}])");
    QGamePage missing("8");
    ASSERT_TRUE(QTest::qWaitFor([&missing] { return !missing.versionText().isEmpty(); }, 5000));
    EXPECT_EQ(missing.versionText(), "Latest version 1");
}

TEST(GamePageContentTest, VersionListRepliesAndTheVersionLine)
{
    const struct
    {
        const char* reply;
        QMap<QString, qint64> versions;
    } replies[] = {
        {R"({"result": 0, "value": {"11": 4, "8": "2"}})", {{"11", 4}, {"8", 2}}},
        {R"({"result": 0, "value": {"11": "x", "8": -1, "14": 7}})", {{"14", 7}}},
        {R"({"result": 500, "value": {"11": 4}})", {}},
        {R"({"value": {"11": 4}})", {}},
        {"not json", {}},
    };
    for (const auto& c : replies)
        EXPECT_EQ(GamePageContent::liveVersions(c.reply), c.versions) << c.reply;
    const struct
    {
        bool installed;
        const char* version;
        qint64 live;
        const char* text;
    } lines[] = {
        {true, "3", 4, "Version 3 installed, version 4 available"},
        {true, "4", 4, "Version 4"},
        {true, "5", 4, "Version 5"},
        {false, "0", 4, "Latest version 4"},
        {false, "0", -1, ""},
        {true, "", 4, "Latest version 4"},
    };
    for (const auto& c : lines)
        EXPECT_EQ(GamePageContent::versionText(c.installed, c.version, c.live), QString(c.text)) << c.text;
}

} // namespace
