// The friend list widget over the real server: it shows what the list's data holds, its header
// menus offer what each kind of category allows, and a drop moves a friend through the server.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/friends/myfriendtreeheader.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/qprofile.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::MyFriendTree;
using HV::MessengerUI::MyFriendTreeHeader;
using quarn::test::MessengerWorld;

namespace {

TEST(MyFriendTreeTest, ShowsTheServersFriendsAndMovesOneByDrop)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(301, "Ann");
    world.addMember(302, "<b>Bob</b>");
    world.addMember(303, "Cid");
    world.addFriendship(301, 302);
    world.addFriendship(301, 303);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface bob{nullptr, nullptr};
    HVMsgLibInterface ann{nullptr, nullptr};
    bob.Connect(world.host(), MessengerWorld::jid(302), world.token(302));
    ann.Connect(world.host(), MessengerWorld::jid(301), world.token(301));
    FriendListModel model(&ann);
    MyFriendTree tree(&model);
    tree.resize(240, 400);
    const QString bobId = QString::fromStdString(MessengerWorld::jid(302));
    const QString cidId = QString::fromStdString(MessengerWorld::jid(303));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.hasChild("FRIENDS", bobId) && tree.hasChild("FRIENDS", cidId); }, 15000));
    for (const QString& who : {bobId, cidId})
        for (FriendTreeChild* row : tree.findChildren(who.toStdString()))
            EXPECT_TRUE(row->profile() && row->profile()->presenceDotVisible()) << "each row shows the presence mark";
    const QString mates = model.newCategory();
    ASSERT_TRUE(model.renameCategory(mates, "Mates"));
    ASSERT_TRUE(tree.hasCategory("Mates"));
    EXPECT_FALSE(tree.hasCategory(mates));

    const struct
    {
        const char* category;
        int items;
    } menus[] = {{"FAVORITE", 0}, {"FRIENDS", 3}, {"Mates", 5}};
    for (const auto& m : menus) {
        auto* header = qobject_cast<MyFriendTreeHeader*>(tree.categoryHeader(m.category));
        ASSERT_NE(header, nullptr) << m.category;
        EXPECT_EQ(header->menuItems().size(), m.items) << m.category;
    }

    // Bob's row, selected and dropped on "Mates": a copy out of FRIENDS.
    auto items = tree.findItems(bobId.toStdString());
    ASSERT_EQ(items.size(), 1u);
    items.front()->item->setSelected(true);
    tree.slot_DropEvent("Mates");
    EXPECT_FALSE(tree.hasChild("Mates", bobId)) << "a drop that no drag of this list started moves nobody";
    tree.dropSelectionOn("Mates");
    EXPECT_TRUE(tree.hasChild("Mates", bobId));
    EXPECT_TRUE(tree.hasChild("FRIENDS", bobId));
    EXPECT_EQ(tree.categoryHeader("Mates")->itemCount(), 1);
    // The server holds it: Ann's next roster shows Bob in both groups.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto friends = ann.GetFriends();
            const auto it = friends.find(bobId.toStdString());
            return it != friends.end() && it->second.groups.size() == 2;
        },
        10000))
        << [&] {
               std::string all;
               auto friends = ann.GetFriends();
               for (const auto& g : friends[bobId.toStdString()].groups)
                   all += QString::fromStdWString(g).toStdString() + ";";
               return all;
           }();
    tree.show();
    quarn::test::saveShot(tree, "friendtree");

    ASSERT_TRUE(model.removeCategory("Mates"));
    EXPECT_FALSE(tree.hasCategory("Mates"));
    EXPECT_TRUE(tree.hasChild("FRIENDS", bobId)) << "removing a category loses nobody";
}

} // namespace
