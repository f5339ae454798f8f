// The friend list over the real server takes changes row by row: the sign-in's burst of
// user-info answers is gathered instead of rebuilding the list for each, and one friend's
// presence moves that friend's row to its place without laying out the list again.
#include "barexmpp.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/friendtreeheader.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::MyFriendTree;
using quarn::test::MessengerWorld;

namespace {

constexpr qint64 kMe = 1501;
constexpr qint64 kFirst = 1600;
constexpr int kFriends = 40;

// The rows of FRIENDS in the order the tree shows them.
std::vector<std::string> shownOrder(const MyFriendTree& tree, qint64 first = kFirst, int count = kFriends)
{
    std::vector<std::pair<int, std::string>> rows;
    for (int i = 0; i < count; ++i) {
        const std::string id = MessengerWorld::jid(first + i);
        for (FriendTreeItem* entry : tree.findItems(id))
            if (entry->item && entry->item->parent())
                rows.emplace_back(entry->item->parent()->indexOfChild(entry->item), id);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.second);
    return ids;
}

// The member's friends, filed already (so nothing but the user info and presences comes after
// the roster), and the list the home panel shows, asking every friend's user info when the
// roster comes, as the panel does.
struct SignedInList
{
    enum class Asker { Test, Panel, None };
    SignedInList(qint64 first, int count, const std::function<QString(int)>& name, Asker asker = Asker::Test)
    {
        world.addMember(kMe, "Me");
        for (int i = 0; i < count; ++i) {
            world.addMember(first + i, name(i));
            world.addFriendship(kMe, first + i);
            world.addGroups(kMe, first + i, {"ZU_Friends_"});
        }
        started = world.start();
        // The client finds the server through what this sets: made after it.
        quarn::test::pointClientsAt(world);
        bridge = std::make_unique<HVMsgLibInterface>(nullptr, nullptr);
        list = std::make_unique<FriendListModel>(bridge.get());
        view = std::make_unique<MyFriendTree>(list.get());
        view->resize(240, 400);
        view->show();
        HVMsgLibInterface* me = bridge.get();
        if (asker == Asker::Panel) {
            panel = std::make_unique<HV::MessengerUI::HomeMinWidget>(nullptr, me);
            return;
        }
        if (asker == Asker::None)
            return;
        QObject::connect(me, &HVMsgLibInterface::signal_OnFriendList, me, [me](HV::Messenger::FriendMap friends) {
            for (const auto& entry : friends) {
                std::string id = entry.first;
                me->RequestUserInfo(id);
            }
        });
    }
    void connect() { bridge->Connect(world.host(), MessengerWorld::jid(kMe), world.token(kMe)); }

    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    bool started = false;
    std::unique_ptr<HVMsgLibInterface> bridge;
    std::unique_ptr<FriendListModel> list;
    std::unique_ptr<MyFriendTree> view;
    std::unique_ptr<HV::MessengerUI::HomeMinWidget> panel;
};

TEST(FriendListUpdatesTest, TheSignInBurstIsGatheredAndAPresenceMovesOneRow)
{
    SignedInList list(kFirst, kFriends, [](int i) { return QString("Friend %1").arg(i, 2, 10, QChar('0')); });
    ASSERT_TRUE(list.started) << list.world.errorString().toStdString();
    MessengerWorld& world = list.world;
    HVMsgLibInterface& me = *list.bridge;
    FriendListModel& model = *list.list;
    MyFriendTree& tree = *list.view;
    QSignalSpy rebuilt(&model, &FriendListModel::changed);
    QSignalSpy answers(&me, &HVMsgLibInterface::signal_OnUserInfo);
    list.connect();
    const QString last = QString("Friend %1").arg(kFriends - 1, 2, 10, QChar('0'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* friends = model.category(FriendListModel::friendsName());
            return answers.count() >= kFriends && friends && int(friends->rows.size()) == kFriends &&
                   !model.hasNotedChanges() &&
                   std::all_of(friends->rows.begin(), friends->rows.end(),
                               [](const HV::MessengerUI::FriendRow& r) { return r.nickName.startsWith("Friend "); });
        },
        20000));
    EXPECT_LT(rebuilt.count(), kFriends / 4) << "the list was laid out again for many of the answers";
    const std::vector<std::string> before = shownOrder(tree);
    ASSERT_EQ(int(before.size()), kFriends);
    EXPECT_EQ(before.front(), MessengerWorld::jid(kFirst)) << "offline friends by name";

    // The last friend by name signs in: only that row moves, to the top.
    rebuilt.clear();
    std::vector<std::vector<std::string>> moved;
    QObject::connect(&model, &FriendListModel::rowsChanged, &model,
                     [&moved](const std::vector<std::string>& ids) { moved.push_back(ids); });
    const std::string mover = MessengerWorld::jid(kFirst + kFriends - 1);
    FriendTreeChild* widget = tree.findChildren(MessengerWorld::jid(kFirst + 3)).front();
    quarn::test::BareXmpp friendClient;
    ASSERT_TRUE(friendClient.connect(world.host(), world.port(), mover, world.token(kFirst + kFriends - 1)))
        << friendClient.error().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOrder(tree).front() == mover; }, 10000));
    EXPECT_EQ(rebuilt.count(), 0) << "one presence rebuilt the list";
    ASSERT_GE(moved.size(), 1u);
    for (const std::vector<std::string>& ids : moved)
        EXPECT_EQ(ids, std::vector<std::string>{mover});
    std::vector<std::string> expected = before;
    expected.erase(std::find(expected.begin(), expected.end(), mover));
    expected.insert(expected.begin(), mover);
    EXPECT_EQ(shownOrder(tree), expected) << "the other rows kept their order";
    EXPECT_EQ(tree.findChildren(MessengerWorld::jid(kFirst + 3)).front(), widget) << "other rows keep their widgets";
    EXPECT_EQ(tree.categoryHeader(FriendListModel::friendsName())->itemCount(), kFriends);
}

// A sign-in with more friends than the tree lays out, and the home panel asks user infos for,
// in one turn of the event loop: the rows and requests go over several turns, and in the end
// every friend's answer is shown, in the model's order.
TEST(FriendListUpdatesTest, ALargeSignInIsShownWholeInTheModelsOrder)
{
    constexpr qint64 kManyFirst = 1700;
    constexpr int kMany = 5 * MyFriendTree::kMinSliceRows;
    // Names in the reverse order of the ids, so that the order shown is the names'.
    SignedInList list(
        kManyFirst, kMany, [](int i) { return QString("Many %1").arg(kMany - i, 3, 10, QChar('0')); },
        SignedInList::Asker::Panel);
    ASSERT_TRUE(list.started) << list.world.errorString().toStdString();
    FriendListModel& model = *list.list;
    MyFriendTree& tree = *list.view;
    QSignalSpy answers(list.bridge.get(), &HVMsgLibInterface::signal_OnUserInfo);
    list.connect();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* friends = model.category(FriendListModel::friendsName());
            return answers.count() >= kMany && friends && int(friends->rows.size()) == kMany &&
                   !model.hasNotedChanges() && !tree.hasPendingRows();
        },
        60000));
    const auto& rows = model.category(FriendListModel::friendsName())->rows;
    std::vector<std::string> modelOrder;
    for (const HV::MessengerUI::FriendRow& row : rows) {
        modelOrder.push_back(row.id);
        const auto shown = tree.findChildren(row.id);
        ASSERT_EQ(shown.size(), 1u) << row.id;
        EXPECT_EQ(shown.front()->nickname(), row.nickName);
    }
    EXPECT_EQ(shownOrder(tree, kManyFirst, kMany), modelOrder);
    EXPECT_EQ(modelOrder.front(), MessengerWorld::jid(kManyFirst + kMany - 1)) << "offline friends by name";
    EXPECT_EQ(tree.categoryHeader(FriendListModel::friendsName())->itemCount(), kMany);
}

// Every friend renamed at once, so that the order turns round, and every user info asked in
// one turn: the answers come in bursts of many at a time, and each burst's rows land in their
// new places among the rest, each friend once, in the order the tree shows too.
TEST(FriendListUpdatesTest, ABurstOfRenamedFriendsLandsInTheNewOrder)
{
    constexpr qint64 kRenamedFirst = 2100;
    constexpr int kRenamed = 3 * MyFriendTree::kMinSliceRows;
    SignedInList list(
        kRenamedFirst, kRenamed, [](int i) { return QString("Old %1").arg(i, 3, 10, QChar('0')); },
        SignedInList::Asker::None);
    ASSERT_TRUE(list.started) << list.world.errorString().toStdString();
    FriendListModel& model = *list.list;
    MyFriendTree& tree = *list.view;
    const auto allNamed = [&](const QString& prefix) {
        const auto* friends = model.category(FriendListModel::friendsName());
        return friends && int(friends->rows.size()) == kRenamed && !model.hasNotedChanges() && !tree.hasPendingRows() &&
               std::all_of(friends->rows.begin(), friends->rows.end(),
                           [&](const HV::MessengerUI::FriendRow& r) { return r.nickName.startsWith(prefix); });
    };
    list.connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return allNamed("Old "); }, 60000));

    for (int i = 0; i < kRenamed; ++i)
        list.world.rename(kRenamedFirst + i, QString("New %1").arg(kRenamed - i, 3, 10, QChar('0')));
    QSignalSpy rebuilt(&model, &FriendListModel::changed);
    for (int i = 0; i < kRenamed; ++i) {
        std::string id = MessengerWorld::jid(kRenamedFirst + i);
        list.bridge->RequestUserInfo(id);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return allNamed("New "); }, 60000));

    std::vector<std::string> expected;
    for (int i = kRenamed - 1; i >= 0; --i)
        expected.push_back(MessengerWorld::jid(kRenamedFirst + i));
    std::vector<std::string> modelOrder;
    for (const HV::MessengerUI::FriendRow& row : model.category(FriendListModel::friendsName())->rows)
        modelOrder.push_back(row.id);
    EXPECT_EQ(modelOrder, expected) << "offline friends by their new names";
    EXPECT_EQ(shownOrder(tree, kRenamedFirst, kRenamed), expected);
    EXPECT_EQ(rebuilt.count(), 0) << "the answers laid the whole list out again";
    EXPECT_EQ(tree.categoryHeader(FriendListModel::friendsName())->itemCount(), kRenamed);
}

} // namespace
