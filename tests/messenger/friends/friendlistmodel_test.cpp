// The friend list's data against the real messenger server: requests, acceptance, presence and
// game presence, and the category operations that must never lose a friend or a category.
#include "shottranslation.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/myfriendtree.h"
#include "barexmpp.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"
#include "platform/messengerlib/syspayload.h"

#include <QXmppMessage.h>

#include <QDateTime>
#include <QTranslator>
#include <QSignalSpy>
#include <QTest>

#include <QSet>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

TEST(FriendListTexts, LastActivityAndGroupNames)
{
    const struct
    {
        int seconds;
        const char* text;
    } cases[] = {{-5, ""},     {-1, ""},  {0, "1 minute ago"},  {60, "1 minute ago"},  {61, "1 minute ago"},  {3599, "59 minute ago"},
                 {3600, "1 hour ago"},     {86400, "1 day ago"},  {2678400, "1 month ago"}, {32140800, "1 year ago"},
                 {321408000, "10years more ago"}};
    for (const auto& c : cases)
        EXPECT_EQ(FriendListModel::formatLastActivity(c.seconds).toStdString(), c.text) << c.seconds;
    EXPECT_EQ(FriendListModel::groupDisplayName(L"ZU_Friends_"), "FRIENDS");
    EXPECT_EQ(FriendListModel::groupDisplayName(L"ZU_Favorites_"), "FAVORITE");
    EXPECT_EQ(FriendListModel::groupDisplayName(L"ZU_Friends_x"), "ZU_Friends_x");
    EXPECT_EQ(FriendListModel::storedGroupName("FRIENDS"), L"ZU_Friends_");
    EXPECT_EQ(FriendListModel::gameNumber("1203"), 1203);
    EXPECT_EQ(FriendListModel::gameNumber("None"), 0);
    EXPECT_EQ(FriendListModel::gameNumber("12/../x"), 0);
}

// Every run of the program starts std::rand() from the same seed: the number of a new
// category must not come from it, or every member's first new category has the same name.
TEST(FriendListTexts, NewCategoryNamesDifferFromRunToRun)
{
    QSet<QString> names;
    for (int run = 0; run < 8; ++run) {
        std::srand(1); // what a fresh process starts with
        FriendListModel model(nullptr);
        const QString name = model.newCategory();
        EXPECT_TRUE(name.startsWith("NEW CATEGORY ")) << qPrintable(name);
        names.insert(name);
    }
    EXPECT_GT(names.size(), 1) << "always " << qPrintable(*names.begin());
}

// One member signed in through its own bridge, with the friend list fed from it.
struct Member
{
    Member(MessengerWorld& world, qint64 number) : no(number), id(MessengerWorld::jid(number))
    {
        bridge.Connect(world.host(), id, world.token(number));
    }
    bool online() { return QTest::qWaitFor([this] { return bridge.GetLoginInfo() && connected.count() > 0; }, 15000); }
    const HV::MessengerUI::FriendCategory& in(const QString& name)
    {
        static const HV::MessengerUI::FriendCategory none;
        const auto* c = list.category(name);
        return c ? *c : none;
    }
    int presenceOf(const QString& category, const std::string& who)
    {
        for (const auto& row : in(category).rows)
            if (row.id == who)
                return row.presence;
        return -1;
    }
    bool wait(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

    qint64 no;
    std::string id;
    HVMsgLibInterface bridge{nullptr, nullptr};
    QSignalSpy connected{&bridge, &HVMsgLibInterface::signal_OnConnect};
    FriendListModel list{&bridge};
};

class FriendListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(201, "Ann");
        world->addMember(202, "Bob");
        world->addMember(203, "Cid");
        world->addFriendship(202, 203);
        world->addMember(208, "Hal");
        world->addMember(209, "Ivy");
        // Eve keeps two friends in a category of her own.
        world->addMember(205, "Eve");
        world->addMember(206, "Fay");
        world->addMember(207, "Gus");
        for (qint64 other : {206, 207}) {
            world->addFriendship(205, other);
            world->addGroups(205, other, {"Squad", "ZU_Friends_"});
        }
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
        quarn::test::pointClientsAt(*world);
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static MessengerWorld* world;
};
MessengerWorld* FriendListTest::world = nullptr;

TEST_F(FriendListTest, RequestAcceptedThenBothListsShowEachOtherWithPresenceAndGame)
{
    Member ann(*world, 201), bob(*world, 202);
    ASSERT_TRUE(ann.online());
    ASSERT_TRUE(bob.online());
    std::string requester;
    QObject::connect(&bob.bridge, &HVMsgLibInterface::signal_OnFriendAddRequest,
                     [&requester](const std::string& id, const std::wstring&, const std::string&) { requester = id; });
    std::wstring greeting = L"<b>hi</b>";
    ann.bridge.RequestAddFriend(bob.id, greeting);
    ASSERT_TRUE(bob.wait([&] { return !requester.empty(); }));
    EXPECT_EQ(requester, ann.id);
    EXPECT_FALSE(ann.list.hasFriendIn("FRIENDS", bob.id)) << "an unanswered request is no friend yet";
    bob.bridge.ResponseAddFriend(true, ann.id);

    ASSERT_TRUE(ann.wait([&] { return ann.presenceOf("FRIENDS", bob.id) == HV::Messenger::PRESENCE_ONLINE; }));
    ASSERT_TRUE(bob.wait([&] { return bob.presenceOf("FRIENDS", ann.id) == HV::Messenger::PRESENCE_ONLINE; }));
    EXPECT_EQ(ann.in("FAVORITE").rows.size(), 0u);

    bob.bridge.RequestChangeMyPresence(HV::Messenger::PRESENCE_BUSY);
    EXPECT_TRUE(ann.wait([&] { return ann.presenceOf("FRIENDS", bob.id) == HV::Messenger::PRESENCE_BUSY; }));

    // The platform tells Bob's account which game he started; his presence then carries it.
    quarn::test::BareXmpp phone;
    ASSERT_TRUE(phone.connect(world->host(), world->port(), bob.id, world->token(202), "phone"));
    HV::Messenger::SysPayload game;
    game.type = "gamepresence";
    game.fields = {{"title", "Ironvigil"}, {"code", "8"}, {"status", "1"}};
    QXmppMessage message(QString(), QString::fromStdString(bob.id + "/windows_HV"));
    message.setType(QXmppMessage::Headline);
    message.setExtensions({game.toElement()});
    phone.client().sendPacket(message);
    QTest::qWait(300);
    bob.bridge.RequestChangeMyPresence(HV::Messenger::PRESENCE_PLAYING);
    ASSERT_TRUE(ann.wait([&] { return ann.presenceOf("FRIENDS", bob.id) == HV::Messenger::PRESENCE_PLAYING; }))
        << ann.presenceOf("FRIENDS", bob.id);
    ASSERT_TRUE(ann.wait([&] { return ann.in("FRIENDS").rows.front().gameCode == "8"; }));
    EXPECT_EQ(ann.in("FRIENDS").rows.front().gameTitle, "Ironvigil");

    phone.client().disconnectFromServer();
    bob.bridge.DisConnect();
    EXPECT_TRUE(ann.wait([&] { return ann.presenceOf("FRIENDS", bob.id) == HV::Messenger::PRESENCE_OFFLINE; }));
    EXPECT_TRUE(ann.list.toggleOfflineFriends());
    EXPECT_FALSE(ann.list.hasFriendIn("FRIENDS", bob.id)) << "offline rows hidden";
    EXPECT_FALSE(ann.list.toggleOfflineFriends());
    EXPECT_TRUE(ann.list.hasFriendIn("FRIENDS", bob.id));
}

TEST_F(FriendListTest, CategoriesAreMadeRenamedFilledByDropsAndRemovedWithoutLosingAnyone)
{
    Member bob(*world, 202), cid(*world, 203);
    ASSERT_TRUE(bob.online());
    ASSERT_TRUE(bob.wait([&] { return bob.list.hasFriendIn("FRIENDS", cid.id); }));

    const QString made = bob.list.newCategory();
    EXPECT_TRUE(made.startsWith("NEW CATEGORY "));
    const QString second = bob.list.newCategory();
    EXPECT_NE(second, made) << "a new category never takes an existing name";
    EXPECT_FALSE(bob.list.renameCategory(made, second)) << "duplicate";
    EXPECT_FALSE(bob.list.renameCategory(made, "FRIENDS"));
    EXPECT_FALSE(bob.list.renameCategory(made, QString(21, 'x')));
    EXPECT_FALSE(bob.list.renameCategory("FRIENDS", "Pals"));
    ASSERT_TRUE(bob.list.renameCategory(made, "Mates"));
    EXPECT_EQ(bob.list.categoryNames(), (QStringList{"FAVORITE", "FRIENDS", "Mates", second}));

    // The server's answer to the saves comes back; the empty categories survive it.
    QTest::qWait(500);
    EXPECT_EQ(bob.list.categoryNames(), (QStringList{"FAVORITE", "FRIENDS", "Mates", second}));

    EXPECT_FALSE(bob.list.dropFriend("999@localhost", "FRIENDS", "Mates")) << "unknown id adds nothing";
    EXPECT_FALSE(bob.list.dropFriend(cid.id, "FRIENDS", "Nowhere"));
    EXPECT_FALSE(bob.list.dropFriend(cid.id, "FRIENDS", "FRIENDS"));
    ASSERT_TRUE(bob.list.dropFriend(cid.id, "FRIENDS", "Mates")) << "out of FRIENDS is a copy";
    EXPECT_TRUE(bob.list.hasFriendIn("FRIENDS", cid.id));
    EXPECT_TRUE(bob.list.hasFriendIn("Mates", cid.id));
    ASSERT_TRUE(bob.list.dropFriend(cid.id, "Mates", second)) << "out of a custom category is a move";
    EXPECT_FALSE(bob.list.hasFriendIn("Mates", cid.id));

    // What the server holds now: a fresh sign-in of the same member sees the same.
    {
        QTest::qWait(500);
        bob.bridge.DisConnect();
        Member again(*world, 202);
        ASSERT_TRUE(again.online());
        again.bridge.RequestGetFriendCategoryList();
        ASSERT_TRUE(again.wait([&] { return again.list.hasFriendIn(second, cid.id); }));
        EXPECT_TRUE(again.list.hasFriendIn("FRIENDS", cid.id));
        ASSERT_TRUE(again.wait([&] { return again.list.categoryNames().contains("Mates"); }))
            << again.list.categoryNames().join(",").toStdString();
        EXPECT_TRUE(again.list.moveCategoryUp(second));
        EXPECT_FALSE(again.list.moveCategoryUp("FRIENDS")) << "nothing goes above FAVORITE";
        EXPECT_FALSE(again.list.moveCategoryDown(again.list.categoryNames().last()));

        ASSERT_TRUE(again.list.removeCategory(second));
        EXPECT_FALSE(again.list.removeCategory("FRIENDS"));
        EXPECT_TRUE(again.list.hasFriendIn("FRIENDS", cid.id)) << "still a friend";
        again.bridge.DisConnect();
    }
    Member last(*world, 202);
    ASSERT_TRUE(last.online());
    ASSERT_TRUE(last.wait([&] { return last.list.hasFriendIn("FRIENDS", cid.id); }));
    EXPECT_FALSE(last.list.categoryNames().contains(second));
}

TEST_F(FriendListTest, AFriendWithoutGroupsIsListedAndGivenTheDefaultGroupOnce)
{
    Member cid(*world, 203);
    ASSERT_TRUE(cid.online());
    ASSERT_TRUE(cid.wait([&] { return cid.list.hasFriendIn("FRIENDS", MessengerWorld::jid(202)); }));
    // The seeded friendship has no groups; the default-group request gave it "ZU_Friends_".
    ASSERT_TRUE(cid.wait([&] {
        const auto friends = cid.bridge.GetFriends();
        const auto it = friends.find(MessengerWorld::jid(202));
        return it != friends.end() && it->second.groups == std::list<std::wstring>{L"ZU_Friends_"};
    }));
}

TEST_F(FriendListTest, ACategoryHoldingFriendsRenamedThenRemovedLeavesNoGhost)
{
    Member eve(*world, 205);
    ASSERT_TRUE(eve.online());
    const std::string fay = MessengerWorld::jid(206), gus = MessengerWorld::jid(207);
    ASSERT_TRUE(eve.wait([&] { return eve.list.hasFriendIn("Squad", fay) && eve.list.hasFriendIn("Squad", gus); }));
    // The server's copy of a friend's groups, which it sends back one friend at a time.
    const auto serverHas = [&eve](const std::string& id, const std::wstring& group) {
        const auto friends = eve.bridge.GetFriends();
        const auto it = friends.find(id);
        return it != friends.end() && std::find(it->second.groups.begin(), it->second.groups.end(), group) !=
                                          it->second.groups.end();
    };
    int answers = 0;
    QObject::connect(&eve.bridge, &HVMsgLibInterface::signal_OnGetFirendCategoryList,
                     [&answers](bool, HV::Messenger::FriendGroupInfoList&) { ++answers; });

    ASSERT_TRUE(eve.list.renameCategory("Squad", "Crew"));
    ASSERT_TRUE(eve.wait([&] { return serverHas(fay, L"Crew") && serverHas(gus, L"Crew") && answers > 0; }));
    QTest::qWait(200);
    EXPECT_EQ(eve.list.categoryNames(), (QStringList{"FAVORITE", "FRIENDS", "Crew"})) << "no ghost of the old name";
    EXPECT_TRUE(eve.list.hasFriendIn("Crew", fay) && eve.list.hasFriendIn("Crew", gus));

    answers = 0;
    ASSERT_TRUE(eve.list.removeCategory("Crew"));
    ASSERT_TRUE(eve.wait([&] { return !serverHas(fay, L"Crew") && !serverHas(gus, L"Crew") && answers > 0; }));
    QTest::qWait(200);
    EXPECT_EQ(eve.list.categoryNames(), (QStringList{"FAVORITE", "FRIENDS"})) << "gone at the first remove";
    EXPECT_TRUE(eve.list.hasFriendIn("FRIENDS", fay) && eve.list.hasFriendIn("FRIENDS", gus)) << "both still friends";
}

TEST_F(FriendListTest, ARequestAcceptedWhileTheRequesterIsOfflineMakesThemFriends)
{
    std::string hal = MessengerWorld::jid(208), ivy = MessengerWorld::jid(209);
    {
        Member requester(*world, 208);
        ASSERT_TRUE(requester.online());
        std::wstring greeting = L"Hal";
        requester.bridge.RequestAddFriend(ivy, greeting);
        QTest::qWait(300);
        requester.bridge.DisConnect();
    }
    Member accepter(*world, 209);
    ASSERT_TRUE(accepter.online());
    accepter.bridge.ResponseAddFriend(true, hal);
    EXPECT_TRUE(accepter.wait([&] { return accepter.presenceOf("FRIENDS", hal) == HV::Messenger::PRESENCE_OFFLINE; }))
        << "the offline requester is listed at once";

    // The requester's next sign-in completes it: both see each other online.
    Member back(*world, 208);
    ASSERT_TRUE(back.online());
    EXPECT_TRUE(back.wait([&] { return back.presenceOf("FRIENDS", ivy) == HV::Messenger::PRESENCE_ONLINE; }));
    EXPECT_TRUE(accepter.wait([&] { return accepter.presenceOf("FRIENDS", hal) == HV::Messenger::PRESENCE_ONLINE; }));
}

// "... ago" is the server's last activity of a friend who signed out before the member signed
// in, asked at the sign-in as the home panel asks, and grows with time; a friend the server has
// never seen leave shows nothing.
TEST_F(FriendListTest, AnOfflineFriendsLastActivityIsTheServersAndGrowsWithTime)
{
    quarn::test::WidgetKitEnv kit;
    // The language of the picture QUARN_WIDGET_SHOTS asks for.
    const quarn::test::ShotTranslation language;
    const bool translated = language.installed();
    const std::string fay = MessengerWorld::jid(206);
    const std::string gus = MessengerWorld::jid(207);
    {
        Member leaving(*world, 206);
        ASSERT_TRUE(leaving.online());
        leaving.bridge.DisConnect();
    }
    constexpr int kAwaySeconds = 3;
    QTest::qWait(kAwaySeconds * 1000 + 100);
    Member eve(*world, 205);
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    eve.list.setClock([&now] { return now; });
    HV::MessengerUI::HomeMinWidget panel(nullptr, &eve.bridge);
    ASSERT_TRUE(eve.online());
    const auto activityOf = [&](const std::string& who) {
        for (const auto& row : eve.in(FriendListModel::friendsName()).rows)
            if (row.id == who)
                return row.activity;
        return QString("(no row)");
    };
    const auto reportedOf = [&](const std::string& who) {
        const HV::Messenger::FriendMap known = eve.bridge.GetFriends();
        return known.count(who) ? known.at(who).lastActivity : -1;
    };
    ASSERT_TRUE(eve.wait([&] { return reportedOf(fay) >= kAwaySeconds; }))
        << "never asked at sign-in: " << reportedOf(fay);
    EXPECT_LT(reportedOf(fay), kAwaySeconds + 30);
    EXPECT_TRUE(eve.wait([&] { return activityOf(fay) == FriendListModel::formatLastActivity(reportedOf(fay)); }))
        << activityOf(fay).toStdString();
    now += 16 * 60 * 1000;
    eve.list.tick();
    EXPECT_EQ(activityOf(fay), FriendListModel::formatLastActivity(reportedOf(fay) + 16 * 60));
    if (!translated) {
        EXPECT_EQ(activityOf(fay), "16 minute ago");
    }
    now += 2 * 3600 * 1000;
    eve.list.tick();
    EXPECT_EQ(activityOf(fay), FriendListModel::formatLastActivity(2 * 3600 + 16 * 60));

    QTest::qWait(300);  // the answer about gus has come by now
    EXPECT_EQ(activityOf(gus), "") << "never signed in, yet a time is shown";

    // QUARN_WIDGET_SHOTS: the list as the member sees it 16 minutes on.
    if (!qEnvironmentVariableIsEmpty("QUARN_WIDGET_SHOTS")) {
        now -= 2 * 3600 * 1000;
        eve.list.tick();
        HV::MessengerUI::MyFriendTree view(&eve.list);
        view.resize(240, 300);
        view.show();
        quarn::test::saveShot(view, "friends-lastseen-" + qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en"));
    }
}

} // namespace
