// The friend search page over the friend map the server gave: confirmed friends only, letter
// case aside, the last-activity line by its table.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendsearchtree.h"
#include "messenger/friends/friendsearchwidget.h"
#include "messenger/widgets/friendtreechild.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendSearchTree;
using HV::MessengerUI::FriendSearchWidget;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

TEST(FriendSearchTest, LastActivityReadsByItsTable)
{
    constexpr int day = 86400;
    const struct
    {
        int seconds;
        const char* text;
    } cases[] = {{-5, ""},          {-1, ""},         {0, "1 minute ago"},        {60, "1 minute ago"},
                 {119, "1 minute ago"},         {3599, "59 minute ago"},    {3600, "1 hour ago"},
                 {2 * day, "2 day ago"},        {31 * day, "1 month ago"},  {372 * day, "1 year ago"},
                 {3719 * day, "9 year ago"},    {3720 * day, "10years more ago"}};
    for (const auto& c : cases)
        EXPECT_EQ(FriendSearchTree::formatLastActivity(c.seconds).toStdString(), c.text) << c.seconds;
}

TEST(FriendSearchTest, FindsConfirmedFriendsByNicknameWithoutRegardToCase)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(1001, "Searcher");
    const struct
    {
        qint64 member;
        const char* nick;
    } members[] = {{1002, "Kim"}, {1003, "akima"}, {1004, "KIMURA"}, {1005, "Lee"}, {1006, "Kimberly"}};
    for (const auto& m : members)
        world.addMember(m.member, m.nick);
    for (qint64 member : {1002, 1003, 1004, 1005})
        world.addFriendship(1001, member);
    world.addRequest(1001, 1006);  // asked, not answered: not a friend yet
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface own{nullptr, nullptr};
    own.Connect(world.host(), MessengerWorld::jid(1001), world.token(1001));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& known = *own.GetFriendData();
            return known.size() == 5 && known.at(MessengerWorld::jid(1004)).nickName == L"KIMURA";
        },
        15000));

    FriendSearchWidget page;
    page.setGeometry(400, 300, 240, 400);
    page.show();
    // Every relation the library knows, the waiting request among them.
    const HV::Messenger::FriendMap friends = *own.GetFriendData();
    page.search(nullptr, "kim");
    EXPECT_EQ(page.resultCount(), 0) << "no map, nothing changes";
    page.search(&friends, "kim");
    EXPECT_EQ(page.resultCount(), 3);
    for (qint64 member : {1002, 1003, 1004})
        EXPECT_TRUE(page.resultTree()->hasChild("SEARCH RESULTS", QString::fromStdString(MessengerWorld::jid(member))));
    EXPECT_FALSE(page.resultTree()->hasChild("SEARCH RESULTS", QString::fromStdString(MessengerWorld::jid(1006))))
        << "a request still waiting is no friend";
    const auto rows = page.resultTree()->findChildren(MessengerWorld::jid(1002));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->subText(), "") << "offline, never seen: no time";
    EXPECT_EQ(page.resultTree()->geometry(), page.rect());
    quarn::test::saveShot(page, "friendsearch");

    page.search(&friends, "zz");
    EXPECT_EQ(page.resultCount(), 0);
    EXPECT_EQ(page.resultTree()->geometry(), QRect(0, 0, 240, 39)) << "only the header stays";
    quarn::test::saveShot(page, "friendsearch_none");
}

} // namespace
