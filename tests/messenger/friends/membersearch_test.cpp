// Member search against the real server: two pages, the own account left out by its id even
// when another member shares the nickname, friends left out, a request marks its row.
#include "shottranslation.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/membersearch.h"
#include "friendsworld.h"
#include "messengerworld.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::MemberSearch;
using quarn::test::MessengerWorld;

namespace {

TEST(MemberSearchTest, FindsMembersOverTwoPagesWithoutTheOwnAccountOrFriends)
{
    MessengerWorld world;
    world.addMember(700, "Seeker");
    world.addMember(701, "Seeker");  // same nickname as the user: still found
    for (int i = 2; i <= 13; ++i)
        world.addMember(700 + i, QString("Seeker %1").arg(i, 2, 10, QChar('0')));
    world.addFriendship(700, 702);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface own{nullptr, nullptr};
    QSignalSpy connected(&own, &HVMsgLibInterface::signal_OnConnect);
    own.Connect(world.host(), MessengerWorld::jid(700), world.token(700));
    ASSERT_TRUE(connected.wait(15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own.GetFriends().size() == 1; }, 10000));

    MemberSearch search(&own);
    EXPECT_FALSE(search.search("S")) << "one letter is not searched";
    ASSERT_TRUE(search.search("Seeker"));
    EXPECT_FALSE(search.search("Seeker")) << "the same text again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.view() != MemberSearch::Hint; }, 10000));
    EXPECT_EQ(search.view(), MemberSearch::More);
    const size_t first = search.results().size();
    EXPECT_EQ(first, 8u) << "ten on the page, less the own account and the friend";
    ASSERT_TRUE(search.more());
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.view() == MemberSearch::Results; }, 10000));
    std::set<std::string> ids;
    for (const auto& r : search.results())
        ids.insert(r.id);
    EXPECT_EQ(ids.size(), 12u) << "13 others, less the friend, each once";
    EXPECT_EQ(ids.count(MessengerWorld::jid(700)), 0u);
    EXPECT_EQ(ids.count(MessengerWorld::jid(702)), 0u);
    EXPECT_EQ(ids.count(MessengerWorld::jid(701)), 1u) << "same nickname as the user, another member";

    ASSERT_TRUE(search.requestFriend(MessengerWorld::jid(701)));
    EXPECT_FALSE(search.requestFriend(MessengerWorld::jid(701))) << "once";
    EXPECT_FALSE(search.requestFriend(MessengerWorld::jid(702)));

    ASSERT_TRUE(search.search("Nobody here"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.view() == MemberSearch::Nothing; }, 10000));
}

} // namespace

#include "messenger/friends/membertabdlg.h"
#include "widgetkit.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTranslator>

#include "messenger/widgets/qsearchlineedit.h"

namespace {

TEST(MemberTabDlgTest, ReturnSearchesAndShowMoreFetchesTheSecondPage)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(900, "Finder");
    for (int i = 1; i <= 12; ++i)
        world.addMember(900 + i, QString("Scout %1").arg(i, 2, 10, QChar('0')));
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface own{nullptr, nullptr};
    QSignalSpy connected(&own, &HVMsgLibInterface::signal_OnConnect);
    own.Connect(world.host(), MessengerWorld::jid(900), world.token(900));
    ASSERT_TRUE(connected.wait(15000));

    MemberTabDlg page(nullptr, &own);
    page.resize(308, 400);
    page.show();
    page.searchBox()->setText("Scout");
    emit page.searchBox()->returnPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.moreButton()->isVisible(); }, 10000));
    // The second page adds rows: those of the first stay the same widgets (their pictures with them).
    const QPointer<QWidget> firstRow = page.list()->row(MessengerWorld::jid(901));
    ASSERT_FALSE(firstRow.isNull());
    page.moreButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.search().results().size() == 12; }, 10000));
    EXPECT_FALSE(page.moreButton()->isVisible());
    ASSERT_NE(page.list()->requestButton(MessengerWorld::jid(905)), nullptr);
    EXPECT_EQ(firstRow.data(), page.list()->row(MessengerWorld::jid(901))) << "updated in place, not made again";
    const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    QApplication::processEvents();
    if (!folder.isEmpty())
        page.grab().save(QDir(folder).filePath("membersearch.png"));
}

} // namespace

namespace {

// A friend who was removed stays in the roster with no relation: each side finds the other
// again, with the offer of a new request.
TEST(MemberSearchTest, AnExFriendIsFoundAgainOnBothSides)
{
    quarn::test::WidgetKitEnv kit;
    // The language of the picture QUARN_WIDGET_SHOTS asks for.
    const quarn::test::ShotTranslation language;
    MessengerWorld world;
    world.addMember(720, "Demo Player");
    world.addMember(721, "Rook");
    world.addFriendship(720, 721);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface demo{nullptr, nullptr};
    HVMsgLibInterface rook{nullptr, nullptr};
    QSignalSpy demoUp(&demo, &HVMsgLibInterface::signal_OnConnect);
    QSignalSpy rookUp(&rook, &HVMsgLibInterface::signal_OnConnect);
    demo.Connect(world.host(), MessengerWorld::jid(720), world.token(720));
    rook.Connect(world.host(), MessengerWorld::jid(721), world.token(721));
    ASSERT_TRUE(demoUp.wait(15000) || demoUp.count() == 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rookUp.count() == 1; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return demo.GetFriends().size() == 1 && rook.GetFriends().size() == 1; }, 10000));

    demo.RequestRemoveFriend(MessengerWorld::jid(721));
    const auto relationOf = [](HVMsgLibInterface& side, const std::string& id) {
        const HV::Messenger::FriendMap* known = side.GetFriendData();
        const auto it = known ? known->find(id) : HV::Messenger::FriendMap::const_iterator();
        return known && it != known->end() ? it->second.relation : -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return relationOf(rook, MessengerWorld::jid(720)) != HV::Messenger::RELATION_FRIEND
                                             && relationOf(demo, MessengerWorld::jid(721)) != HV::Messenger::RELATION_FRIEND; },
                                10000));
    // The page rook searches on: demo is offered with "ADD".
    {
        MemberTabDlg page(nullptr, &rook);
        page.resize(308, 400);
        page.show();
        page.searchBox()->setText("Demo Player");
        emit page.searchBox()->returnPressed();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.search().results().size() == 1; }, 10000)) << "demo was not found";
        EXPECT_NE(page.list()->requestButton(MessengerWorld::jid(720)), nullptr);
        const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
        QTest::qWait(300);  // the picture comes
        if (!folder.isEmpty())
            page.grab().save(QDir(folder).filePath("membersearch-exfriend-" + qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en") + ".png"));
    }
    struct Side
    {
        HVMsgLibInterface& bridge;
        const char* text;
        std::string other;
    };
    for (const Side& side : {Side{rook, "Demo Player", MessengerWorld::jid(720)}, Side{demo, "Rook", MessengerWorld::jid(721)}}) {
        MemberSearch search(&side.bridge);
        ASSERT_TRUE(search.search(side.text));
        ASSERT_TRUE(QTest::qWaitFor([&] { return search.view() != MemberSearch::Hint; }, 10000));
        ASSERT_EQ(search.results().size(), 1u) << side.text << " was not found";
        EXPECT_EQ(search.results().front().id, side.other);
        EXPECT_FALSE(search.results().front().requested) << "offered as a new request";
        EXPECT_TRUE(search.requestFriend(side.other));
    }
}

} // namespace
