// The friend list's menus over the real server: what each row offers by its category, what the
// choices send, the game menu's platform addresses, and drops that only a drag of the list makes.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/friends/myfriendtreechild.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/imagebuttonlastgame.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "urlrecorder.h"
#include "widgetkit.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::MyFriendTree;
using HV::MessengerUI::MyFriendTreeChild;
using quarn::test::MessengerWorld;

namespace {

std::string id(qint64 member) { return MessengerWorld::jid(member); }

class FriendMenusTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(731, "Ann");
        const char* names[] = {"Bob", "Cid", "Dan"};
        for (int i = 0; i < 3; ++i) {
            world->addMember(732 + i, names[i]);
            world->addFriendship(731, 732 + i);
        }
        world->addGroups(731, 732, {"ZU_Friends_", "ZU_Favorites_"});
        world->addGroups(731, 733, {"ZU_Friends_", "Raid"});
        world->addGroups(731, 734, {"ZU_Friends_"});
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
        quarn::test::pointClientsAt(*world);
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }

    void SetUp() override
    {
        tree.resize(240, 600);
        tree.show();
        ann.Connect(world->host(), id(731), world->token(731));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.friendCount() == 3; }, 15000));
        if (!model.categoryNames().contains("Crew")) {
            // The list is laid out again when the server answers the saves: that answer comes
            // first, or the rows move under the points the tests take.
            int answers = 0;
            QObject::connect(&ann, &HVMsgLibInterface::signal_OnGetFirendCategoryList, &tree,
                             [&answers](bool, HV::Messenger::FriendGroupInfoList&) { ++answers; });
            ASSERT_TRUE(model.renameCategory(model.newCategory(), "Crew"));
            ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers >= 2; }, 10000)) << "both saves answered";
            QObject::disconnect(&ann, &HVMsgLibInterface::signal_OnGetFirendCategoryList, &tree, nullptr);
        }
        QApplication::processEvents();
    }

    // The middle of the friend's row in a category, in the list's coordinates.
    QPoint rowAt(const QString& category, const std::string& who)
    {
        for (FriendTreeItem* entry : tree.findItems(who))
            if (tree.getCategoryOfItem(entry->item) == category) {
                tree.scrollToItem(entry->item);
                return tree.visualItemRect(entry->item).center();
            }
        return QPoint(-1, -1);
    }
    MyFriendTreeChild* row(const QString& category, const std::string& who)
    {
        return qobject_cast<MyFriendTreeChild*>(tree.childAt(rowAt(category, who)));
    }
    // The friend's groups as the server holds them, in any order.
    ::testing::AssertionResult serverGroupsAre(const std::string& who, std::list<std::wstring> groups)
    {
        groups.sort();
        std::list<std::wstring> held;
        const bool same = QTest::qWaitFor(
            [&] {
                const auto friends = ann.GetFriends();
                const auto it = friends.find(who);
                held = it != friends.end() ? it->second.groups : std::list<std::wstring>();
                held.sort();
                return held == groups;
            },
            10000);
        if (same)
            return ::testing::AssertionSuccess();
        QStringList names;
        for (const std::wstring& g : held)
            names << QString::fromStdWString(g);
        return ::testing::AssertionFailure() << "the server holds " << names.join(',').toStdString();
    }

    static MessengerWorld* world;
    quarn::test::WidgetKitEnv kit;
    HVMsgLibInterface ann{nullptr, nullptr};
    FriendListModel model{&ann};
    MyFriendTree tree{&model};
};
MessengerWorld* FriendMenusTest::world = nullptr;

TEST_F(FriendMenusTest, EachRowOffersWhatItsCategoryAllows)
{
    const QStringList common{"View Timeline", "-", "Blocking Friend", "Remove Friend"};
    const struct
    {
        const char* category;
        qint64 member;
        QStringList items;
        QStringList targets;
    } rows[] = {
        {"FAVORITE", 732, QStringList{"Send Message", "-", "Release Favorite", "Copy Category"} + common, {"Crew", "Raid"}},
        {"FRIENDS", 732, QStringList{"Send Message", "-", "Release Favorite", "Copy Category"} + common, {"Crew", "Raid"}},
        {"FRIENDS", 734, QStringList{"Send Message", "-", "Add Favorite", "Copy Category"} + common, {"Crew", "Raid"}},
        {"Raid", 733,
         QStringList{"Send Message", "-", "Add Favorite", "Move Category", "Copy Category", "Remove from Category"} +
             common,
         {"Crew"}},
    };
    for (const auto& r : rows) {
        const QPoint at = rowAt(r.category, id(r.member));
        ASSERT_NE(at, QPoint(-1, -1)) << r.category << " " << r.member;
        EXPECT_EQ(tree.friendMenuItems(at), r.items) << r.category << " " << r.member;
        EXPECT_EQ(tree.submenuTargets(at), r.targets) << r.category << " " << r.member;
    }
    // The empty category's placeholder row opens no menu.
    QPoint placeholder(-1, -1);
    for (FriendTreeChild* p : tree.findChildren(std::string()))
        if (tree.getCategoryOfItem(p->treeItem()) == "Crew")
            placeholder = tree.visualItemRect(p->treeItem()).center();
    ASSERT_NE(placeholder, QPoint(-1, -1));
    EXPECT_TRUE(tree.friendMenuItems(placeholder).isEmpty());
}

TEST_F(FriendMenusTest, TheMenuActsOnTheFriendItWasOpenedForThoughTheRowsReSort)
{
    // Cid's row, between Bob and Dan while all three are offline.
    const QPoint at = rowAt("FRIENDS", id(733));
    ASSERT_NE(at, QPoint(-1, -1));
    HVMsgLibInterface dan{nullptr, nullptr};
    bool chosen = false;
    bool resorted = false;
    QTimer::singleShot(0, &tree, [&] {
        // Dan comes online while the menu is open: he sorts first, and the row under the point
        // becomes Bob's.
        dan.Connect(world->host(), id(734), world->token(734));
        resorted = QTest::qWaitFor([&] { return tree.childAt(at) && tree.childAt(at)->getUserId() != id(733); }, 10000);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == "Add Favorite") {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
            }
    });
    tree.showFriendMenu(at);
    ASSERT_TRUE(chosen) << "the menu offered Add Favorite";
    EXPECT_TRUE(resorted) << "another friend's row came under the point";
    EXPECT_TRUE(serverGroupsAre(id(733), {L"ZU_Friends_", L"Raid", L"ZU_Favorites_"})) << "Cid became a favourite";
    EXPECT_TRUE(serverGroupsAre(id(732), {L"ZU_Friends_", L"ZU_Favorites_"})) << "Bob is as he was";
    ASSERT_TRUE(model.removeFromCategory(id(733), "FAVORITE"));
    EXPECT_TRUE(serverGroupsAre(id(733), {L"ZU_Friends_", L"Raid"}));
    dan.DisConnect();
}

TEST_F(FriendMenusTest, ChoicesWriteTheGroupsAndKeepEveryoneAFriend)
{
    tree.runFriendAction(rowAt("FRIENDS", id(734)), "Add Favorite");
    EXPECT_TRUE(model.hasFriendIn("FAVORITE", id(734)));
    EXPECT_TRUE(serverGroupsAre(id(734), {L"ZU_Friends_", L"ZU_Favorites_"}));
    tree.runFriendAction(rowAt("FAVORITE", id(734)), "Release Favorite");
    EXPECT_TRUE(serverGroupsAre(id(734), {L"ZU_Friends_"}));

    tree.runFriendAction(rowAt("Raid", id(733)), "Move Category", "Crew");
    EXPECT_TRUE(model.hasFriendIn("Crew", id(733)));
    EXPECT_FALSE(model.hasFriendIn("Raid", id(733)));
    EXPECT_TRUE(serverGroupsAre(id(733), {L"ZU_Friends_", L"Crew"}));
    tree.runFriendAction(rowAt("Crew", id(733)), "Copy Category", "Raid");
    EXPECT_TRUE(serverGroupsAre(id(733), {L"ZU_Friends_", L"Crew", L"Raid"}));
    tree.runFriendAction(rowAt("Crew", id(733)), "Remove from Category");
    tree.runFriendAction(rowAt("Raid", id(733)), "Remove from Category");
    EXPECT_TRUE(serverGroupsAre(id(733), {L"ZU_Friends_"}));
    EXPECT_TRUE(model.hasFriendIn("FRIENDS", id(733))) << "still a friend";
    tree.runFriendAction(rowAt("FRIENDS", id(733)), "Remove from Category");
    EXPECT_TRUE(model.hasFriendIn("FRIENDS", id(733))) << "FRIENDS holds every friend";

    quarn::test::UrlRecorder urls;
    tree.runFriendAction(rowAt("FRIENDS", id(733)), "View Timeline");
    EXPECT_EQ(urls.last(), "hvzu://openurl/https://www.quarngames.com/#/timeline/733");
}

TEST_F(FriendMenusTest, GameMenuOpensThePlatformWithTheGameNumberOnly)
{
    MyFriendTreeChild* bob = row("FRIENDS", id(732));
    ASSERT_NE(bob, nullptr);
    quarn::test::UrlRecorder urls;
    const struct
    {
        const char* title;
        const char* code;
        bool button;
        const char* start;
        const char* home;
    } games[] = {
        {"Ironvigil", "8", true, "hvzu://run/8", "hvzu://openurl/https://www.quarngames.com/#/game/8/"},
        {"Ironvigil", "8/../../x", true, "", ""},
        {"Ironvigil", "99999999999999999999", true, "", ""},
        {"Ironvigil", "-3", true, "", ""},
        {"Ironvigil", "0", true, "", ""},
        {"None", "8", false, nullptr, nullptr},
        {"Ironvigil", "None", false, nullptr, nullptr},
        {"", "8", false, nullptr, nullptr},
    };
    for (const auto& g : games) {
        bob->setGamePresence(g.title, g.code, "1");
        EXPECT_EQ(!bob->lastGameButton()->isHidden(), g.button) << g.title << " " << g.code;
        if (!g.start)
            continue;
        EXPECT_EQ(bob->gameMenuItems(), (QStringList{"Offline", g.title, "Go Homepage", "Start Game"}));
        // A code that is no game number in range opens nothing at all.
        urls.opened.clear();
        bob->runGameAction("Start Game");
        EXPECT_EQ(urls.last(), g.start) << g.code;
        bob->runGameAction("Go Homepage");
        EXPECT_EQ(urls.last(), g.home) << g.code;
    }
    EXPECT_EQ(bob->lastGameButton()->geometry(), QRect(204, 48 / 2 - 11, 19, 22)) << "narrow away from the mouse";
}

TEST_F(FriendMenusTest, OnlyDropsOfTheListsOwnDragMoveFriends)
{
    auto items = tree.findItems(id(734));
    ASSERT_FALSE(items.empty());
    items.front()->item->setSelected(true);
    tree.slot_DropEvent("Crew");
    EXPECT_FALSE(model.hasFriendIn("Crew", id(734))) << "no drag of this list runs";
    EXPECT_FALSE(model.dropFriend("999@localhost", "FRIENDS", "Crew")) << "an unknown id adds nothing";
    tree.dropSelectionOn("Crew");
    EXPECT_TRUE(model.hasFriendIn("Crew", id(734)));
    EXPECT_TRUE(model.hasFriendIn("FRIENDS", id(734))) << "out of FRIENDS is a copy";
    EXPECT_TRUE(serverGroupsAre(id(734), {L"ZU_Friends_", L"Crew"}));
    EXPECT_TRUE(tree.getSelectedItems().empty());
}

} // namespace
