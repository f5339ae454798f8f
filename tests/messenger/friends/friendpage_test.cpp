// The friend page over the real server: the search band opens the results only for two letters
// or more, the list gives way to the empty state when the last friend goes; and what the
// minimised panel tells the host of requests and of a sign-in elsewhere.
#include "friendsworld.h"
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/friendmywidget.h"
#include "messenger/friends/friendsearchwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/widgets/qsearchlineedit.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::FriendMyWidget;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

TEST(FriendPageTest, SearchOpensForTwoLettersAndTheEmptyStateFollowsTheLastFriend)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(851, "Ann");
    world.addMember(852, "Bob");
    world.addFriendship(851, 852);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface ann{nullptr, nullptr};
    FriendListModel model(&ann);
    FriendMyWidget page(nullptr, &model);
    page.resize(240, 480);
    page.show();
    EXPECT_FALSE(page.isListShown()) << "no friend yet";
    ann.Connect(world.host(), MessengerWorld::jid(851), world.token(851));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isListShown(); }, 15000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* friends = model.category("FRIENDS");
            return friends && !friends->rows.empty() && friends->rows.front().nickName == "Bob";
        },
        10000))
        << "the nickname arrives with the member's information";
    auto* results = qobject_cast<HV::MessengerUI::FriendSearchWidget*>(page.searchPage());
    ASSERT_NE(results, nullptr);

    const struct
    {
        const char* text;
        bool shown;
        int found;
    } searches[] = {{"b", false, 0}, {"bo", true, 1}, {"zz", true, 0}, {"", false, 0}};
    for (const auto& s : searches) {
        page.searchEdit()->setText(s.text);
        page.slot_OnReturnPressed();
        EXPECT_EQ(results->isVisible(), s.shown) << s.text;
        if (s.shown) {
            EXPECT_EQ(results->resultCount(), s.found) << s.text;
        }
    }

    page.searchEdit()->setText("bo");
    page.slot_OnReturnPressed();
    ann.RequestRemoveFriend(MessengerWorld::jid(852));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isListShown(); }, 10000));
    EXPECT_FALSE(page.friendList()->isVisible());
    EXPECT_FALSE(results->isVisible()) << "the results go with the last friend";
    quarn::test::saveShot(page, "friendpage-empty");
}

TEST(HomeMinHostTest, RequestTimesAndSignInElsewhereAsTheHostHearsThem)
{
    quarn::test::WidgetKitEnv kit;
    QWidget minParent, expandParent;
    HV::MessengerUI::HVMessenger messenger;
    long long heardTime = -1;
    int duplicates = 0;
    messenger.RequestSubscript = [&](const char*, int, const char*, int, long long t) { heardTime = t; };
    messenger.DuplicateLogin = [&] { ++duplicates; };
    messenger.SetParentWidget(&minParent, &expandParent);
    HV::MessengerUI::HomeMinWidget& strip = *messenger.mediator()->minWidget();
    const long long now = QDateTime::currentSecsSinceEpoch();
    const struct
    {
        const char* time;
        long long seconds;  // -1: now
    } requests[] = {{"1700000000123", 1700000000LL}, {"1700000000", 1700000000LL}, {"", -1}, {"soon", -1}, {"12x", -1}};
    for (const auto& r : requests) {
        strip.slot_OnFriendAddRequest("902@localhost", L"Bob", r.time);
        if (r.seconds >= 0)
            EXPECT_EQ(heardTime, r.seconds) << r.time;
        else
            EXPECT_NEAR(double(heardTime), double(now), 5.0) << r.time << ": read as now";
    }
    strip.slot_OnDisconnectResult("Replaced by new connection ");
    EXPECT_EQ(duplicates, 0) << "a trailing blank is another reason";
    strip.slot_OnDisconnectResult("Replaced by new connection");
    EXPECT_EQ(duplicates, 1);
}

} // namespace
