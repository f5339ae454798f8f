// The minimised home panel over the real server: which friends it pictures and in what order,
// the number online, recommendations only for the member, online toasts after the quiet time
// and for nameless friends once the name is known, and the notices it lets through to the host.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/profilewidget.h"
#include "messenger/widgets/mycombobox.h"
#include "messenger/widgets/qnotify.h"
#include "messenger/widgets/qnotifymanager.h"
#include "messenger/widgets/userlistwidget.h"
#include "friendsworld.h"
#include "urlrecorder.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::HomeExpandWidget;
using HV::MessengerUI::HomeMinWidget;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

QStringList rowIds(const UserListWidget& list)
{
    QStringList ids;
    for (int i = 0; i < list.count(); ++i)
        ids << list.item(i)->data(Qt::UserRole).toString();
    return ids;
}

bool toastFor(const QString& nickname)
{
    for (int slot = 0; slot < QNotifyManager::kShownAtOnce; ++slot)
        if (const QNotify* toast = QNotifyManager::Instance()->notifyAt(slot))
            if (toast->elidedTitle() == nickname)
                return true;
    return false;
}

HV::Messenger::FriendInfo cameOnline(const std::string& id, const std::wstring& nick)
{
    HV::Messenger::FriendInfo info;
    info.id = id;
    info.relation = HV::Messenger::RELATION_FRIEND;
    info.nickName = nick;
    info.presence = HV::Messenger::PRESENCE_ONLINE;
    info.prevPresence = HV::Messenger::PRESENCE_OFFLINE;
    return info;
}

class HomeMinPanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        const char* names[] = {"Ash", "Bea", "Cal", "Dee", "Eve", "Fay"};
        world->addMember(701, "Owner");
        for (int i = 0; i < 6; ++i) {
            world->addMember(702 + i, names[i], QString("http://127.0.0.1:9/p/%1.png").arg(702 + i));
            world->addFriendship(701, 702 + i);
        }
        world->addMember(708, "Gus");  // no picture: never pictured
        world->addFriendship(701, 708);
        world->addMember(709, "Loner");
        world->addMember(721, "Watcher");
        world->addMember(722, "Kit");
        world->addFriendship(721, 722);
        world->addMember(731, "Asker");
        world->addMember(732, "Answerer");
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
        quarn::test::pointClientsAt(*world);
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static MessengerWorld* world;
    quarn::test::WidgetKitEnv kit;
};
MessengerWorld* HomeMinPanelTest::world = nullptr;

TEST_F(HomeMinPanelTest, PicturesFiveFriendsOnlineFirstAndCountsThoseOnline)
{
    HVMsgLibInterface own{nullptr, nullptr};
    HomeMinWidget panel(nullptr, &own);
    panel.resize(74, 400);
    own.Connect(world->host(), MessengerWorld::jid(701), world->token(701));
    UserListWidget& list = *panel.userList();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.userCount() == 5; }, 15000))
        << list.userCount() << ": offline friends with a picture fill the rows, five at most";
    EXPECT_EQ(panel.onlineCountButton()->text(), "0");

    HVMsgLibInterface bea{nullptr, nullptr};
    bea.Connect(world->host(), MessengerWorld::jid(703), world->token(703));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.onlineCountButton()->text() == "1"; }, 10000));
    ASSERT_EQ(list.userCount(), 5u);
    EXPECT_EQ(rowIds(list).front().toStdString(), MessengerWorld::jid(703)) << "the one online comes first";
    EXPECT_EQ(list.labelOf(MessengerWorld::jid(708)), nullptr) << "a friend without a picture is never pictured";

    HV::Messenger::GameFriendInfo recommended;
    recommended.memberNo = 701;
    recommended.friends = {{901, L"Zed"}};
    panel.slot_OnGetGameFriendRecommend(true, recommended);
    EXPECT_EQ(list.labelOf("901@localhost"), nullptr) << "no recommendation while friends are pictured";
}

TEST_F(HomeMinPanelTest, RecommendationsFillAnEmptyStripOnlyWhenMadeForTheMember)
{
    HVMsgLibInterface own{nullptr, nullptr};
    HomeMinWidget panel(nullptr, &own);
    QSignalSpy connected(&own, &HVMsgLibInterface::signal_OnConnect);
    own.Connect(world->host(), MessengerWorld::jid(709), world->token(709));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() > 0; }, 15000));
    HV::Messenger::GameFriendInfo answer;
    answer.memberNo = 999;
    answer.friends = {{911, L"Uma"}, {912, L"Ola"}};
    panel.slot_OnGetGameFriendRecommend(true, answer);
    EXPECT_EQ(panel.userList()->userCount(), 0u) << "an answer made for another member";
    answer.memberNo = 709;
    panel.slot_OnGetGameFriendRecommend(false, answer);
    EXPECT_EQ(panel.userList()->userCount(), 0u) << "a failed answer";
    answer.friends = {{911, L"Uma"}, {912, L"Ola"}, {913, L"Ola"}, {914, L"Ida"},
                      {915, L"Bo"},  {916, L"Cy"},  {917, L"Al"}};
    panel.slot_OnGetGameFriendRecommend(true, answer);
    EXPECT_EQ(rowIds(*panel.userList()),
              (QStringList{"917@localhost", "915@localhost", "916@localhost", "914@localhost", "912@localhost"}))
        << "by nickname, a repeated nickname once, five at most";
}

TEST_F(HomeMinPanelTest, OnlineToastsWaitForTheQuietTimeAndForTheNickname)
{
    HVMsgLibInterface own{nullptr, nullptr};
    HomeMinWidget panel(nullptr, &own);
    panel.show();
    const std::string kitId = MessengerWorld::jid(722);
    own.Connect(world->host(), MessengerWorld::jid(721), world->token(721));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own.GetFriends().count(kitId) > 0; }, 15000));

    auto kit = std::make_unique<HVMsgLibInterface>(nullptr, nullptr);
    kit->Connect(world->host(), kitId, world->token(722));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.onlineCountButton()->text() == "1"; }, 10000));
    EXPECT_FALSE(toastFor("Kit")) << "within ten seconds of the connection";
    kit->DisConnect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.onlineCountButton()->text() == "0"; }, 10000));

    panel.setConnectTime(QDateTime::currentDateTime().addSecs(-20));
    kit = std::make_unique<HVMsgLibInterface>(nullptr, nullptr);
    kit->Connect(world->host(), kitId, world->token(722));
    EXPECT_TRUE(QTest::qWaitFor([] { return toastFor("Kit"); }, 10000)) << "the toast once the quiet time is over";

    // A friend whose nickname has not come yet is remembered, and announced once it has.
    for (int i = 0; i < 100; ++i)
        panel.NotifyFriendOnline(cameOnline(std::to_string(5000 + i) + "@localhost", std::wstring()));
    EXPECT_EQ(panel.pendingNoticeCount(), size_t(HomeMinWidget::kMaxPendingNotices)) << "capped";
    panel.slot_OnDisconnect();
    EXPECT_EQ(panel.pendingNoticeCount(), 0u) << "dropped with the connection";
    ASSERT_TRUE(QTest::qWaitFor([] { return !toastFor("Kit"); }, 8000));
    panel.NotifyFriendOnline(cameOnline(kitId, std::wstring()));
    EXPECT_EQ(panel.pendingNoticeCount(), 1u);
    EXPECT_FALSE(toastFor("Kit"));
    panel.slot_OnUserInfo(kitId, L"Kit", std::string());
    EXPECT_EQ(panel.pendingNoticeCount(), 0u) << "drained once the name is known";
    EXPECT_TRUE(toastFor("Kit"));
    QNotifyManager::Destroy();  // the toasts go while the application still exists
}

TEST_F(HomeMinPanelTest, AFriendRequestAndItsAcceptanceEachBringAToastWhileThePanelIsHidden)
{
    // Neither strip is on show, as when the client shows the expanded panel or none.
    HVMsgLibInterface asker{nullptr, nullptr};
    HVMsgLibInterface answerer{nullptr, nullptr};
    HomeMinWidget askerPanel(nullptr, &asker);
    HomeMinWidget answererPanel(nullptr, &answerer);
    QSignalSpy connected(&asker, &HVMsgLibInterface::signal_OnConnect);
    QSignalSpy answererConnected(&answerer, &HVMsgLibInterface::signal_OnConnect);
    asker.Connect(world->host(), MessengerWorld::jid(731), world->token(731));
    answerer.Connect(world->host(), MessengerWorld::jid(732), world->token(732));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() > 0 && answererConnected.count() > 0; }, 15000));

    std::wstring greeting = L"Asker";
    asker.RequestAddFriend(MessengerWorld::jid(732), greeting);
    EXPECT_TRUE(QTest::qWaitFor([] { return toastFor("Asker"); }, 10000)) << "the request's toast";
    answerer.ResponseAddFriend(true, MessengerWorld::jid(731));
    EXPECT_TRUE(QTest::qWaitFor([] { return toastFor("Answerer"); }, 20000)) << "the acceptance's toast: " << [] {
        QStringList shown;
        for (int slot = 0; slot < QNotifyManager::kShownAtOnce; ++slot)
            if (const QNotify* toast = QNotifyManager::Instance()->notifyAt(slot))
                shown << toast->elidedTitle();
        return shown.join(", ").toStdString();
    }();
    QNotifyManager::Destroy();  // the toasts go while the application still exists
}

TEST_F(HomeMinPanelTest, TheOwnNewNicknameShowsInTheProfileBandAtOnce)
{
    HVMsgLibInterface own{nullptr, nullptr};
    HomeExpandWidget panel(nullptr, &own);
    QSignalSpy connected(&own, &HVMsgLibInterface::signal_OnConnect);
    own.Connect(world->host(), MessengerWorld::jid(709), world->token(709));
    ASSERT_TRUE(connected.count() > 0 || connected.wait(15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own.GetLoginInfo() != nullptr; }, 5000));
    panel.slot_OnSysMsgChangeNickName(MessengerWorld::jid(708), L"Someone Else");
    EXPECT_NE(panel.profileWidget()->nickName(), "Someone Else") << "another member's change is not the user's";
    panel.slot_OnSysMsgChangeNickName(MessengerWorld::jid(709), L"Lone Wolf");
    EXPECT_EQ(panel.profileWidget()->nickName(), "Lone Wolf");

    // A game started and ended on the platform: playing meanwhile, then the presence before.
    HV::MessengerUI::ProfileWidget& band = *panel.profileWidget();
    band.SetPresence(HV::Messenger::PRESENCE_AWAY);
    panel.slot_OnSysMsgChangeGamePresence(MessengerWorld::jid(709), L"Ironvigil", "8", "1");
    EXPECT_EQ(band.presenceState(), HV::Messenger::PRESENCE_PLAYING);
    panel.slot_OnSysMsgChangeGamePresence(MessengerWorld::jid(709), L"Ironvigil", "8", "2");
    EXPECT_EQ(band.presenceState(), HV::Messenger::PRESENCE_PLAYING) << "another status changes nothing";
    panel.slot_OnSysMsgChangeGamePresence(MessengerWorld::jid(709), L"Ironvigil", "8", "0");
    EXPECT_EQ(band.presenceState(), HV::Messenger::PRESENCE_AWAY);

    // While connecting the presence reads offline and cannot be chosen.
    panel.ShowLoading(true, 1);
    EXPECT_FALSE(band.presenceBox()->isEnabled());
    EXPECT_EQ(band.presenceState(), HV::Messenger::PRESENCE_OFFLINE);
    panel.ShowLoading(false, 2);
    EXPECT_TRUE(band.presenceBox()->isEnabled());

    // A click on the own picture opens the member's own timeline.
    quarn::test::UrlRecorder urls;
    panel.OpenMyTimeline();
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_TRUE(urls.last().contains("709")) << urls.last().toStdString();
}

TEST(HomePanelNotices, OnlyTheServersOwnNoticesReachTheHost)
{
    const struct
    {
        const char* notice;
        bool forwarded;
    } cases[] = {
        {R"({"launcher":{"sender_type":"admin","sender":"platform","type":"command","command":"maintenance"}})", true},
        {R"({"launcher":{"sender_type":"service","sender":"platform","type":"command"}})", true},
        {R"({"launcher":{"sender_type":"service","sender":"messenger","type":"command","command":"nicknamechange"}})",
         false},
        {R"({"launcher":{"sender":"platform","type":"command"}})", false},
        {R"({"other":{"sender_type":"admin"}})", false},
        {"plain words", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeExpandWidget::isServerNotice(c.notice), c.forwarded) << c.notice;
}

} // namespace
