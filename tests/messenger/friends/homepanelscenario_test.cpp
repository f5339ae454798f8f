// Two members' home panels on the real server, from a friend request to a block and its lift:
// the request reaches the other member's host, the acceptance shows both online, presence and
// game presence travel, a category is made, renamed, filled by a drop and removed without
// losing anyone, and the friend is blocked and unblocked from the friend menu.
#include "barexmpp.h"
#include "friendsworld.h"
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/friends/myfriendtreechild.h"
#include "messenger/friends/profilewidget.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/imagebuttonlastgame.h"
#include "messenger/widgets/mycombobox.h"
#include "messenger/widgets/userlistwidget.h"
#include "messengerworld.h"
#include "platform/messengerlib/syspayload.h"
#include "widgetkit.h"

#include <QXmppMessage.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HomeExpandWidget;
using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

bool within(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

int presenceIn(const FriendListModel& list, const QString& category, const std::string& who)
{
    if (const auto* c = list.category(category))
        for (const auto& row : c->rows)
            if (row.id == who)
                return row.presence;
    return -1;
}

TEST(HomePanelScenario, RequestAcceptPresenceCategoriesAndBlockBetweenTwoMembers)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(801, "Ann", "http://127.0.0.1:9/p/801.png");
    world.addMember(802, "Bob", "http://127.0.0.1:9/p/802.png");
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    const std::string annId = MessengerWorld::jid(801), bobId = MessengerWorld::jid(802);

    // Bob runs the whole messenger as the client does, with its host callbacks.
    QWidget minParent, expandParent;
    minParent.show();
    expandParent.show();
    auto bob = std::make_unique<HVMessenger>();
    std::string requestFrom, requestNick, accepted;
    bob->RequestSubscript = [&](const char* id, int idLength, const char* nick, int nickLength, long long) {
        requestFrom.assign(id, size_t(idLength));
        requestNick.assign(nick, size_t(nickLength));
    };
    bob->RequestSubscriptAck = [&](const char* id, int idLength, bool yes) {
        if (yes)
            accepted.assign(id, size_t(idLength));
    };
    bob->SetParentWidget(&minParent, &expandParent);
    QSize small(74, 400), large(240, 560);
    bob->SetParentWidgetReSize(small, large);
    bob->Start(bobId, world.token(802), "refresh", 3599);
    HV::MessengerUI::IMediator* bobs = bob->mediator();
    ASSERT_TRUE(within([&] { return bobs->connectionState() == 2; }));
    FriendListModel& bobsList = *bobs->expandWidget()->friendList();

    // Ann's expanded panel on her own connection.
    HVMsgLibInterface annBridge{nullptr, nullptr};
    HomeExpandWidget ann(nullptr, &annBridge);
    ann.resize(240, 560);
    ann.show();
    QSignalSpy annConnected(&annBridge, &HVMsgLibInterface::signal_OnConnect);
    annBridge.Connect(world.host(), annId, world.token(801));
    ASSERT_TRUE(within([&] { return annConnected.count() > 0; }));
    FriendListModel& annsList = *ann.friendList();
    HV::MessengerUI::MyFriendTree& annsTree = *ann.friendTree();

    std::string seen;
    QObject::connect(bobs->bridge(), &HVMsgLibInterface::signal_OnFriendAddRequest,
                     [&](const std::string& id, const std::wstring&, const std::string&) { seen = id; });
    std::wstring greeting = L"Ann";
    annBridge.RequestAddFriend(bobId, greeting);
    ASSERT_TRUE(within([&] { return !requestFrom.empty(); })) << "Bob's host hears of the request; bridge saw " << seen << " mediator " << (getMessengerContext()->mediator == bobs);
    EXPECT_EQ(requestFrom, annId);
    EXPECT_EQ(requestNick, "\u2068Ann\u2069") << "the requester's card's name, set apart for the host's sentence";
    EXPECT_EQ(bobsList.friendCount(), 0) << "no friend before the answer";

    bobs->bridge()->ResponseAddFriend(true, annId);
    ASSERT_TRUE(within([&] { return presenceIn(annsList, "FRIENDS", bobId) == HV::Messenger::PRESENCE_ONLINE; }));
    ASSERT_TRUE(within([&] { return presenceIn(bobsList, "FRIENDS", annId) == HV::Messenger::PRESENCE_ONLINE; }));
    EXPECT_TRUE(within([&] { return accepted == annId; })) << "Bob's host hears of the friendship";
    HV::MessengerUI::HomeMinWidget& bobsStrip = *bobs->minWidget();
    EXPECT_TRUE(within([&] { return bobsStrip.onlineCountButton()->text() == "1"; }));
    EXPECT_TRUE(within([&] { return bobsStrip.userList()->labelOf(annId) != nullptr; })) << "Ann pictured";

    // Bob picks "Busy" in his profile band; then the platform says he plays a game.
    emit bobs->expandWidget()->profileWidget()->presenceBox()->activated(2);
    EXPECT_TRUE(within([&] { return presenceIn(annsList, "FRIENDS", bobId) == HV::Messenger::PRESENCE_BUSY; }));
    quarn::test::BareXmpp phone;
    ASSERT_TRUE(phone.connect(world.host(), world.port(), bobId, world.token(802), "phone"));
    HV::Messenger::SysPayload game;
    game.type = "gamepresence";
    game.fields = {{"title", "Ironvigil"}, {"code", "8"}, {"status", "1"}};
    QXmppMessage message(QString(), QString::fromStdString(bobId + "/windows_HV"));
    message.setType(QXmppMessage::Headline);
    message.setExtensions({game.toElement()});
    phone.client().sendPacket(message);
    QTest::qWait(300);
    bobs->bridge()->RequestChangeMyPresence(HV::Messenger::PRESENCE_PLAYING);
    ASSERT_TRUE(within([&] { return presenceIn(annsList, "FRIENDS", bobId) == HV::Messenger::PRESENCE_PLAYING; }));
    const auto bobsRow = [&]() -> HV::MessengerUI::MyFriendTreeChild* {
        for (FriendTreeChild* row : annsTree.findChildren(bobId))
            if (annsTree.getCategoryOfItem(row->treeItem()) == "FRIENDS")
                return qobject_cast<HV::MessengerUI::MyFriendTreeChild*>(row);
        return nullptr;
    };
    ASSERT_TRUE(within([&] { return bobsRow() && bobsRow()->gameTitle() == "Ironvigil"; }));
    EXPECT_FALSE(bobsRow()->lastGameButton()->isHidden());
    quarn::test::saveShot(ann, "scenario-ann");
    quarn::test::saveShot(bobsStrip, "scenario-bob-strip");

    // A category made from the header menu, renamed in place, filled by a drop and removed.
    const QStringList before = annsList.categoryNames();
    annsTree.slot_NewCategory();
    ASSERT_EQ(annsList.categoryNames().size(), before.size() + 1);
    const QString made = annsList.categoryNames().last();
    QString newName = "Raid";
    annsTree.slot_RenameCategory(made, newName, 0);
    ASSERT_TRUE(annsList.categoryNames().contains("Raid"));
    bobsRow()->treeItem()->setSelected(true);
    annsTree.dropSelectionOn("Raid");
    EXPECT_TRUE(annsList.hasFriendIn("Raid", bobId));
    EXPECT_TRUE(within([&] { return annBridge.GetFriends()[bobId].groups.size() == 2; }));
    annsTree.slot_RemoveCategory("Raid", 0);
    EXPECT_FALSE(annsList.categoryNames().contains("Raid"));
    EXPECT_TRUE(annsList.hasFriendIn("FRIENDS", bobId)) << "removing the category loses nobody";
    EXPECT_TRUE(within([&] {
        return annBridge.GetFriends()[bobId].groups == std::list<std::wstring>{L"ZU_Friends_"};
    }));

    // Blocked from the friend menu, after the question; then lifted.
    QPoint at = annsTree.visualItemRect(bobsRow()->treeItem()).center();
    quarn::test::answerNextMessageBox(true);
    annsTree.runFriendAction(at, "Blocking Friend");
    EXPECT_TRUE(within([&] { return !annsList.hasFriendIn("FRIENDS", bobId); }));
    EXPECT_TRUE(annsTree.findItems(bobId).empty());
    annBridge.RequestRestoreBlockingUser(bobId);
    EXPECT_TRUE(within([&] { return annsList.hasFriendIn("FRIENDS", bobId); })) << "back after the block is lifted";
    EXPECT_TRUE(within([&] { return !annsTree.findItems(bobId).empty(); }));

    phone.client().disconnectFromServer();
    bob->End();
}

} // namespace
