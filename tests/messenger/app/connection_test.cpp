// The mediator against the real messaging layer and the messenger server: connection, token
// renewal, loss and the reconnect schedule, a sign-in elsewhere, and End.
#include "shottranslation.h"
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/idlechecker.h"
#include "messenger/core/timer.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/friends/profilewidget.h"
#include "messenger/widgets/mycombobox.h"
#include "messengertestenv.h"
#include "messengerworld.h"
#include "tcprelay.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::IMediator;
using quarn::test::MessengerWorld;

namespace {

QStringList* capturedLog = nullptr;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (capturedLog)
        capturedLog->append(text);
}

// One messenger facade of the test, pointed at the server through the environment file.
class Session
{
public:
    explicit Session(quint16 port)
    {
        pointAt(port);
        messenger = std::make_unique<HVMessenger>();
        messenger->SetParentWidget(&minParent, &expandParent);
        mediator()->seedReconnectWaits(17);
    }

    void pointAt(quint16 port)
    {
        const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(port)}};
        const QString file = test.env().writeFile("env.json", QJsonDocument(QJsonObject{{"fields", fields}}).toJson());
        test.env().setEnv("HVZU_ENV_FILE", file.toLocal8Bit());
    }

    IMediator* mediator() const { return messenger->mediator(); }
    HVMsgLibInterface* bridge() const { return messenger->GetHVMsgLibInterface(); }
    bool waitForState(int state, int ms = 15000) const
    {
        return QTest::qWaitFor([this, state] { return mediator()->connectionState() == state; }, ms);
    }

    quarn::test::MessengerTestEnv test;
    QWidget minParent;
    QWidget expandParent;
    std::unique_ptr<HVMessenger> messenger;
};

class ConnectionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        for (qint64 member = 101; member <= 106; ++member)
            world->addMember(member, QString("Member %1").arg(member));
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static MessengerWorld* world;
};
MessengerWorld* ConnectionTest::world = nullptr;

TEST_F(ConnectionTest, ConnectsThenRenewsWithoutANewConnectionAndNeverLogsATokenS)
{
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    Session s(world->port());
    const std::string first = world->token(101);
    const std::string second = world->token(101);
    std::vector<std::string> asked;
    s.messenger->RequestRenewToken = [&](char* key, char* secret, char* refresh) {
        asked = {key, secret, refresh};
        std::string access = second;
        std::string newRefresh = "refresh-2";
        s.messenger->ResponseAuthToken(access.data(), newRefresh.data(), 3599, 0);
    };
    s.messenger->Start(MessengerWorld::jid(101), first, "refresh-1", 3599);
    EXPECT_TRUE(s.mediator()->expandWidget()->isLoadingShown());
    ASSERT_TRUE(s.waitForState(2));
    EXPECT_FALSE(s.mediator()->expandWidget()->isLoadingShown());
    EXPECT_FALSE(s.mediator()->minWidget()->isLoadingShown());
    EXPECT_EQ(s.mediator()->renewalTimer()->periodSeconds(), 2159);

    QSignalSpy connects(s.bridge(), &HVMsgLibInterface::signal_OnConnect);
    QSignalSpy losses(s.bridge(), &HVMsgLibInterface::signal_OnDisConnect);
    s.mediator()->renewalTimer()->slot_OnTimer();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].size(), 64u);
    EXPECT_EQ(asked[1].size(), 96u);
    EXPECT_EQ(asked[2], "refresh-1");
    EXPECT_EQ(s.mediator()->signInRecord().accessToken, second);
    EXPECT_EQ(s.mediator()->signInRecord().refreshToken, "refresh-2");
    QTest::qWait(300);
    EXPECT_EQ(connects.count() + losses.count(), 0) << "renewal keeps the running connection";
    EXPECT_EQ(s.mediator()->connectionState(), 2);

    QRegularExpression room("^\\^m_101_\\{[0-9a-f-]{36}\\}@conference\\.localhost$");
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.bridge()->GetDiscoItems() != nullptr; }, 5000));
    EXPECT_TRUE(room.match(QString::fromStdString(s.bridge()->GetMakeMultiRoomName())).hasMatch())
        << s.bridge()->GetMakeMultiRoomName();

    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(QString::fromStdString(first))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromStdString(second))) << line.toStdString();
    }
}

TEST_F(ConnectionTest, SignInElsewhereStopsReconnectionForGood)
{
    Session s(world->port());
    int duplicates = 0;
    s.messenger->DuplicateLogin = [&duplicates] { ++duplicates; };
    s.messenger->Start(MessengerWorld::jid(102), world->token(102), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));

    HV::Messenger::CallBackHandler otherHandler;
    HV::Messenger::ChattingCallBackHandler otherChatting;
    HV::Messenger::MessengerClient elsewhere;
    elsewhere.Initialize(&otherHandler, &otherChatting);
    elsewhere.Connect("127.0.0.1", MessengerWorld::jid(102), world->token(102), "windows_HV", world->port());
    ASSERT_TRUE(QTest::qWaitFor([&duplicates] { return duplicates == 1; }, 15000));
    EXPECT_FALSE(s.mediator()->reconnectEnabled());
    EXPECT_TRUE(s.waitForState(0));
    QTest::qWait(300);
    EXPECT_EQ(s.mediator()->reconnectTimer(), nullptr) << "the loss that follows starts nothing";
    elsewhere.Finalize();

    s.messenger->Start(MessengerWorld::jid(102), world->token(102), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2)) << "the host may still sign in again";
    static_cast<HV::Messenger::CallBackHandler*>(s.bridge())->OnDisconnect();
    EXPECT_EQ(s.mediator()->reconnectTimer(), nullptr) << "and a later loss never reconnects";
}

TEST_F(ConnectionTest, EndDuringAPendingReconnectForgetsItAll)
{
    Session s(world->port());
    s.messenger->Start(MessengerWorld::jid(105), world->token(105), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));
    static_cast<HV::Messenger::CallBackHandler*>(s.bridge())->OnDisconnect();
    ASSERT_NE(s.mediator()->reconnectTimer(), nullptr);
    EXPECT_TRUE(s.mediator()->reconnectTimer()->isActive());
    const int wait = s.mediator()->reconnectTimer()->periodSeconds();
    EXPECT_GE(wait, 10);
    EXPECT_LE(wait, 209);

    QSignalSpy connects(s.bridge(), &HVMsgLibInterface::signal_OnConnect);
    s.messenger->End();
    EXPECT_EQ(s.mediator()->reconnectTimer(), nullptr);
    EXPECT_TRUE(s.mediator()->signInRecord().accessToken.empty());
    EXPECT_TRUE(s.mediator()->signInRecord().refreshToken.empty());
    EXPECT_EQ(s.mediator()->connectionState(), 0);
    QTest::qWait(1500);
    EXPECT_EQ(connects.count(), 0) << "the signed-out member is not connected again";
}

TEST_F(ConnectionTest, TicksWhileAnAttemptHangsWaitThenTryAgain)
{
    QTcpServer silent;  // accepts and never speaks: an attempt that stays "connecting"
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Session s(silent.serverPort());
    s.messenger->Start(MessengerWorld::jid(104), world->token(104), "refresh", 3599);
    ASSERT_EQ(s.mediator()->connectionState(), 1);
    static_cast<HV::Messenger::CallBackHandler*>(s.bridge())->OnDisconnect();  // a loss while it hangs
    ASSERT_NE(s.mediator()->reconnectTimer(), nullptr);
    ASSERT_EQ(s.mediator()->connectionState(), 1) << "the immediate attempt runs";

    const int ticksToGiveUpWaiting = 3 - IMediator::connectingTicks();
    for (int tick = 1; tick < ticksToGiveUpWaiting; ++tick) {
        s.mediator()->reconnectTimer()->slot_OnTimer();
        EXPECT_EQ(s.mediator()->connectionState(), 1) << "tick " << tick << " makes no attempt";
        EXPECT_EQ(s.mediator()->tryCount(), 0);
    }
    s.mediator()->reconnectTimer()->slot_OnTimer();
    EXPECT_EQ(s.mediator()->connectionState(), 0) << "a stuck attempt counts as failed";
    EXPECT_EQ(IMediator::connectingTicks(), 0);
    s.mediator()->reconnectTimer()->slot_OnTimer();
    EXPECT_EQ(s.mediator()->connectionState(), 1) << "the next tick tries again";
    EXPECT_EQ(s.mediator()->tryCount(), 1);
}

// A real loss: the server goes away, comes back, goes again.
class ReconnectScheduleTest : public ConnectionTest
{
protected:
    struct Row
    {
        int tryCount;
        int cycleCount;
        bool attempts;
    };

    // Ticks the reconnect timer through the rows; each attempt fails before the next tick.
    static void runRows(Session& s, const std::vector<Row>& rows, const char* sequence)
    {
        QSignalSpy losses(s.bridge(), &HVMsgLibInterface::signal_OnDisConnect);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int before = losses.count();
            s.mediator()->reconnectTimer()->slot_OnTimer();
            EXPECT_EQ(s.mediator()->tryCount(), rows[i].tryCount) << sequence << " tick " << i + 1;
            EXPECT_EQ(s.mediator()->cycleCount(), rows[i].cycleCount) << sequence << " tick " << i + 1;
            EXPECT_EQ(s.mediator()->connectionState() == 1, rows[i].attempts) << sequence << " tick " << i + 1;
            if (rows[i].attempts) {
                const int wait = s.mediator()->reconnectTimer()->periodSeconds();
                EXPECT_TRUE(wait >= 10 && wait <= 209) << wait;
                ASSERT_TRUE(losses.wait(15000) || losses.count() > before) << sequence << " tick " << i + 1;
            }
        }
    }
};

TEST_F(ReconnectScheduleTest, LossesFollowTheScheduleAndGiveUpAfterTwoCycles)
{
    quarn::test::TcpRelay network(world->port());
    ASSERT_TRUE(network.listen());
    Session s(network.port());
    s.messenger->Start(MessengerWorld::jid(103), world->token(103), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));

    QSignalSpy losses(s.bridge(), &HVMsgLibInterface::signal_OnDisConnect);
    network.cut();
    ASSERT_TRUE(QTest::qWaitFor([&losses] { return losses.count() >= 2; }, 15000))
        << "the loss, then the immediate attempt's failure";
    ASSERT_NE(s.mediator()->reconnectTimer(), nullptr);
    EXPECT_EQ(s.mediator()->connectionState(), 0);
    EXPECT_TRUE(s.mediator()->expandWidget()->isLoadingShown());
    EXPECT_EQ(s.mediator()->tryCount(), 0);
    EXPECT_EQ(s.mediator()->cycleCount(), 1);

    // From the first connection's counters (0, 1): six timed attempts, the seventh tick gives up.
    runRows(s, {{1, 1, true}, {2, 1, true}, {3, 1, true}, {4, 1, true}, {5, 1, true}, {1, 2, true}, {1, 0, false}},
            "first loss");
    EXPECT_EQ(s.mediator()->loadingState(), 1);
    EXPECT_EQ(s.mediator()->expandWidget()->loadingState(), 1) << "the panel shows the maintenance state";
    EXPECT_FALSE(s.mediator()->reconnectTimer()->isActive());
    static_cast<HV::Messenger::CallBackHandler*>(s.bridge())->OnDisconnect();
    EXPECT_FALSE(s.mediator()->reconnectTimer()->isActive()) << "after giving up, losses start nothing";

    ASSERT_TRUE(network.restore());
    s.messenger->Start(MessengerWorld::jid(103), world->token(103), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));
    EXPECT_EQ(s.mediator()->reconnectTimer(), nullptr);
    EXPECT_EQ(s.mediator()->tryCount(), 1);
    EXPECT_EQ(s.mediator()->cycleCount(), 0);
    EXPECT_EQ(s.mediator()->loadingState(), 0);

    losses.clear();
    network.cut();
    ASSERT_TRUE(QTest::qWaitFor([&losses] { return losses.count() >= 2; }, 15000));
    // After a reconnection had succeeded (1, 0): ten timed attempts, the eleventh tick gives up.
    runRows(s,
            {{2, 0, true}, {3, 0, true}, {4, 0, true}, {5, 0, true}, {1, 1, true}, {2, 1, true}, {3, 1, true},
             {4, 1, true}, {5, 1, true}, {1, 2, true}, {1, 0, false}},
            "second loss");
    EXPECT_EQ(s.mediator()->loadingState(), 1);
}

} // namespace

namespace {

// The other member, over the messaging layer directly.
class OtherMember : public HV::Messenger::CallBackHandler, public HV::Messenger::ChattingCallBackHandler
{
public:
    void OnConnect() override { connected = true; }
    bool connected = false;
};

TEST_F(ConnectionTest, FriendRequestReachesTheHostAndItsAnswerTheServer)
{
    Session s(world->port());
    std::string requester;
    long long requestTime = 0;
    std::vector<std::pair<std::string, bool>> acks;
    s.messenger->RequestSubscript = [&](const char* id, int idLength, const char*, int, long long time) {
        requester.assign(id, idLength);
        requestTime = time;
        s.messenger->ResponseSubscript(requester, true);
    };
    s.messenger->RequestSubscriptAck = [&acks](const char* id, int idLength, bool accepted) {
        acks.emplace_back(std::string(id, idLength), accepted);
    };
    s.messenger->Start(MessengerWorld::jid(106), world->token(106), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));

    OtherMember other;
    HV::Messenger::MessengerClient client;
    client.Initialize(&other, &other);
    client.Connect("127.0.0.1", MessengerWorld::jid(101), world->token(101), "windows_HV", world->port());
    ASSERT_TRUE(QTest::qWaitFor([&other] { return other.connected; }, 15000));
    const long long before = QDateTime::currentSecsSinceEpoch();
    client.RequestAddFriend(MessengerWorld::jid(106), L"hello");
    ASSERT_TRUE(QTest::qWaitFor([&requester] { return !requester.empty(); }, 15000));
    EXPECT_EQ(requester, MessengerWorld::jid(101));
    EXPECT_GE(requestTime, before - 5);
    EXPECT_LE(requestTime, QDateTime::currentSecsSinceEpoch() + 5) << "whole seconds since 1970";
    ASSERT_TRUE(QTest::qWaitFor([&acks] { return !acks.empty(); }, 15000)) << "the answer made them friends";
    EXPECT_EQ(acks.front(), std::make_pair(MessengerWorld::jid(101), true));
    client.Finalize();
}

TEST_F(ConnectionTest, ShortMessagesGoToTheServerAndComeBack)
{
    Session s(world->port());
    s.messenger->Start(MessengerWorld::jid(104), world->token(104), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));
    std::list<HV::Messenger::ShortMsgInfo> list{{"F1", "good game"}, {"F2", "one more?"}};
    s.messenger->SetShortMsg(list);
    QSignalSpy stored(s.bridge(), &HVMsgLibInterface::signal_OnSetShortMsgList);
    ASSERT_TRUE(stored.wait(10000));

    s.mediator()->expandWidget()->shortMsgList.clear();
    QSignalSpy fetched(s.bridge(), &HVMsgLibInterface::signal_OnGetShortMsgList);
    s.bridge()->RequestGetShortMsgList(MessengerWorld::jid(104));
    ASSERT_TRUE(fetched.wait(10000));
    std::list<HV::Messenger::ShortMsgInfo> back;
    s.messenger->GetShortMsg(back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.back().value, "one more?");
}

TEST_F(ConnectionTest, IdleUserShowsAwayAndComesBack)
{
    Session s(world->port());
    s.messenger->Start(MessengerWorld::jid(105), world->token(105), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));
    std::vector<int> presences;
    QObject::connect(s.bridge(), &HVMsgLibInterface::signal_OnMyPresence,
                     [&presences](const std::string&, HV::Messenger::PresenceStateType p) { presences.push_back(p); });
    emit s.mediator()->idleChecker()->signal_OnIdle();
    ASSERT_TRUE(QTest::qWaitFor([&presences] { return !presences.empty() && presences.back() == 2; }, 10000));
    emit s.mediator()->idleChecker()->signal_OnActive();
    ASSERT_TRUE(QTest::qWaitFor([&presences] { return presences.back() == 0; }, 10000));
}

// Choosing "Offline" is no loss of connection: the member stays signed in, unseen, and nothing
// reconnects; friends see the member offline until the member comes back, the room's other
// members see the member leave, and the member's own room closes as on any leaving.
TEST(OfflineTest, ChoosingOfflineStaysOfflineAndLeavesTheRoomsWithoutAReconnect)
{
    const quarn::test::ShotTranslation language;
    MessengerWorld world;
    world.addMember(151, "Demo Player");
    world.addMember(152, "Rook");
    world.addFriendship(151, 152);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    Session s(world.port());
    s.messenger->Start(MessengerWorld::jid(151), world.token(151), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));
    HVMsgLibInterface rook{nullptr, nullptr};
    const std::string demo = MessengerWorld::jid(151);
    std::vector<std::pair<std::string, int>> rookSaw;
    QObject::connect(&rook, &HVMsgLibInterface::signal_OnInvitationFromMultiChat,
                     [&rook](const std::string& roomId, const std::string&, const std::string&, const std::string&) {
                         rook.StartChat(roomId, HV::Messenger::CHAT_SESSION_MULTI);
                     });
    QObject::connect(&rook, &HVMsgLibInterface::signal_OnUpdateJoinState,
                     [&rookSaw](HV::Messenger::roomIndex, const std::string& id, const std::wstring&,
                                HV::Messenger::JoinState& state, HV::Messenger::RoomAffiliations) {
                         rookSaw.emplace_back(id, int(state));
                     });
    rook.Connect(world.host(), MessengerWorld::jid(152), world.token(152));
    const auto demoAsRookSees = [&rook, &demo] {
        const HV::Messenger::FriendMap friends = rook.GetFriends();
        return friends.count(demo) ? friends.at(demo).presence : -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return demoAsRookSees() == HV::Messenger::PRESENCE_ONLINE; }, 15000));
    for (HVMsgLibInterface* side : {s.bridge(), &rook})
        ASSERT_TRUE(QTest::qWaitFor([side] { return side->GetDiscoItems() && !side->GetDiscoItems()->empty(); }, 10000));
    ChatRoom* room = ChatManager::Instance()->OpenMultiChat({QString::fromStdString(MessengerWorld::jid(152))});
    ASSERT_NE(room, nullptr);
    const QString key = room->key();
    const auto rookSawDemo = [&rookSaw, &demo](int state) {
        return std::count(rookSaw.begin(), rookSaw.end(), std::make_pair(demo, state));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rookSawDemo(HV::Messenger::JOIN_STATE_JOINED) == 1; }, 15000));

    QSignalSpy losses(s.bridge(), &HVMsgLibInterface::signal_OnDisConnect);
    QSignalSpy connects(s.bridge(), &HVMsgLibInterface::signal_OnConnect);
    HV::MessengerUI::ProfileWidget* profile = s.mediator()->expandWidget()->profileWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile->presenceText() == HV::MessengerUI::ProfileWidget::tr("Online"); }, 5000));
    const auto pick = [profile](int row) {  // as the member picks a row of the box
        profile->presenceBox()->setCurrentIndex(row);
        emit profile->presenceBox()->activated(row);
    };
    pick(4);  // "Offline"
    EXPECT_TRUE(QTest::qWaitFor([&] { return demoAsRookSees() == HV::Messenger::PRESENCE_OFFLINE; }, 5000))
        << "friends still see the member";
    EXPECT_TRUE(QTest::qWaitFor([&] { return rookSawDemo(HV::Messenger::JOIN_STATE_LEFT) == 1; }, 5000))
        << "the room's other members never saw the member leave";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChatManager::Instance()->FindChatRoom(key) == nullptr; }, 5000))
        << "the member's own room stayed open as if still in it";
    QTest::qWait(2000);  // a reconnect would have come by now
    EXPECT_EQ(losses.count(), 0) << "going offline ended the connection";
    EXPECT_EQ(connects.count(), 0) << "the member was signed in again";
    EXPECT_EQ(s.mediator()->connectionState(), 2);
    EXPECT_EQ(s.mediator()->reconnectTimer(), nullptr);
    EXPECT_EQ(demoAsRookSees(), HV::Messenger::PRESENCE_OFFLINE) << "offline did not stick";
    EXPECT_EQ(profile->presenceText(), HV::MessengerUI::ProfileWidget::tr("Offline"));
    EXPECT_EQ(s.bridge()->GetLoginInfo()->presence, HV::Messenger::PRESENCE_OFFLINE);
    EXPECT_FALSE(s.mediator()->expandWidget()->isLoadingShown());
    EXPECT_TRUE(profile->presenceBox()->isEnabled()) << "the member must be able to come back";
    const QString shots = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    if (!shots.isEmpty()) {
        HV::MessengerUI::HomeExpandWidget* panel = s.mediator()->expandWidget();
        panel->resize(240, 400);
        EXPECT_TRUE(panel->grab().save(shots + "/offline-panel-" + qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en") + ".png"));
    }

    // Going idle and coming back leaves an offline member offline.
    emit s.mediator()->idleChecker()->signal_OnIdle();
    emit s.mediator()->idleChecker()->signal_OnActive();
    QTest::qWait(1000);
    EXPECT_EQ(demoAsRookSees(), HV::Messenger::PRESENCE_OFFLINE) << "the idle checker brought the member back";
    EXPECT_EQ(s.bridge()->GetLoginInfo()->presence, HV::Messenger::PRESENCE_OFFLINE);

    // Back online without a new sign-in.
    pick(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return demoAsRookSees() == HV::Messenger::PRESENCE_ONLINE; }, 5000));
    EXPECT_EQ(connects.count(), 0);
    EXPECT_EQ(s.bridge()->GetLoginInfo()->presence, HV::Messenger::PRESENCE_ONLINE);
    rook.DisConnect();
}

// A friend request made while the member was away is shown at sign-in like one made while the
// member is online: a toast and the host's notice.
TEST(WaitingRequestTest, ARequestWaitingFromBeforeTheSignInReachesTheHostAndTheToast)
{
    MessengerWorld world;
    world.addMember(161, "Demo Player");
    world.addMember(162, "Careful Player");
    world.addRequest(162, 161);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    Session s(world.port());
    std::vector<std::string> requests;
    s.messenger->RequestSubscript = [&](const char* id, int idLength, const char*, int, long long) {
        requests.emplace_back(id, idLength);
    };
    s.messenger->Start(MessengerWorld::jid(161), world.token(161), "refresh", 3599);
    ASSERT_TRUE(s.waitForState(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !requests.empty(); }, 10000)) << "the waiting request was lost";
    QTest::qWait(500);
    EXPECT_EQ(requests, std::vector<std::string>{MessengerWorld::jid(162)});
}

} // namespace
