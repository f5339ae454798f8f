#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/gameinstall/ipc/hvzulocalserverinternal.h"
#include "client/gameinstall/ipc/internalsocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"

using launchtest::LaunchFixture;
using launchtest::Peer;
using launchtest::waitUntil;

class HelperServer : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        helpers = std::make_unique<HVZULocalServerInternal>(nullptr);
        ASSERT_TRUE(helpers->start());
    }

    void TearDown() override
    {
        helpers->end();
        QTest::qWait(20);
        helpers.reset();
        LaunchFixture::TearDown();
    }

    std::unique_ptr<HVZULocalServerInternal> helpers;
};

TEST_F(HelperServer, AnswersTheSessionCheckAndTheSignedInMember)
{
    Peer helper;
    ASSERT_TRUE(helper.connectTo(HVZULocalServerInternal::kChannelName));
    helper.send(IPC_SESSION_CHECK_REQ);
    const auto session = helper.take(IPC_SESSION_RES);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->payload, QByteArray(1, '\1'));

    helper.send(IPC_USER_INFO_REQ);
    const auto user = helper.take(IPC_USER_INFO_RES);
    ASSERT_TRUE(user.has_value());
    const IpcUserInfoRes info = IpcUserInfoRes::fromBytes(user->payload.constData());
    EXPECT_EQ(info.memberNo, kMember);
    EXPECT_EQ(info.userId, "kim");
    EXPECT_EQ(info.jid, "100001@talk");

    // Kinds of the game channel mean nothing here.
    helper.send(IPC_MESSENGER_TOKEN_REQ);
    helper.send(IPC_SESSION_CHECK_REQ);
    ASSERT_TRUE(helper.take(IPC_SESSION_RES).has_value());
    EXPECT_EQ(helper.countOf(IPC_AUTH_TOKEN_RES), 0);
}

TEST_F(HelperServer, RenewsAHelpersToken)
{
    Peer helper;
    ASSERT_TRUE(helper.connectTo(HVZULocalServerInternal::kChannelName));
    const auto issued = testplatform::TokenStore(platform->fixtures()).issue(kMember, "gamekey", 3600);
    helper.send(IPC_HELPER_REFRESH_REQ, IpcAppRefreshReq{"gamekey", "gamesecret", issued.refreshToken}.toBytes());
    const auto answer = helper.take(IPC_HELPER_TOKEN_RES);
    ASSERT_TRUE(answer.has_value());
    const IpcHelperTokenRes tokens = IpcHelperTokenRes::fromBytes(answer->payload.constData());
    EXPECT_FALSE(tokens.failed);
    EXPECT_FALSE(tokens.tokens.accessToken.isEmpty());

    helper.send(IPC_HELPER_REFRESH_REQ, IpcAppRefreshReq{"gamekey", "", "x"}.toBytes());
    const auto refused = helper.take(IPC_HELPER_TOKEN_RES);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(IpcHelperTokenRes::fromBytes(refused->payload.constData()).failed);
    EXPECT_EQ(IpcHelperTokenRes::fromBytes(refused->payload.constData()).result, -1);
}

TEST_F(HelperServer, PushesTheClientsTokenOnlyToSubscribers)
{
    Peer subscriber;
    Peer quiet;
    Peer leaver;
    ASSERT_TRUE(subscriber.connectTo(HVZULocalServerInternal::kChannelName));
    ASSERT_TRUE(quiet.connectTo(HVZULocalServerInternal::kChannelName));
    ASSERT_TRUE(leaver.connectTo(HVZULocalServerInternal::kChannelName));
    subscriber.send(IPC_HELPER_TYPE_REQ, IpcHelperTypeReq{1}.toBytes());
    leaver.send(IPC_HELPER_TYPE_REQ, IpcHelperTypeReq{1}.toBytes());
    leaver.send(IPC_HELPER_TYPE_REQ, IpcHelperTypeReq{3}.toBytes());
    ASSERT_TRUE(waitUntil([] { return InternalSocketController::Instance().getHelperSockets(1).size() == 1; }));

    helpers->broadcastAccessToken(QString(1100, 't'));
    const auto push = subscriber.take(IPC_ACCESS_TOKEN_PUSH);
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ(push->payload, QByteArray(1024, 't')) << "the first 1024 bytes, without terminator";
    QTest::qWait(100);
    EXPECT_EQ(quiet.countOf(IPC_ACCESS_TOKEN_PUSH), 0) << "a helper that never asked keeps type 2";
    EXPECT_EQ(leaver.countOf(IPC_ACCESS_TOKEN_PUSH), 0) << "a helper that changed its type no longer gets it";
}

namespace {

using launchtest::MainWindowDouble;

// A session whose tokens renew every second (601 s tokens, renewed ten minutes early), with a
// main window that records being closed.
class ShortLivedSession : public HelperServer
{
protected:
    ShortLivedSession() { lifetime = 601; }

    void SetUp() override
    {
        HelperServer::SetUp();
        CommandFacade::Instance().registerObject(&window, "MainWindow");
    }

    bool signedOut() const { return !kicks.isEmpty() || window.calls.contains("closeMainWindow"); }

    int renewals() const
    {
        int count = 0;
        for (const auto& record : platform->recorder().records("auth"))
            count += record.path == "/v1.0/common/renew";
        return count;
    }

    MainWindowDouble window;
};

} // namespace

TEST_F(ShortLivedSession, ChecksWhileTheTokenRenewsKeepTheMemberSignedIn)
{
    // Every check asks the platform, so that requests are on their way while tokens change.
    helpers->sessionCheck().setPacing(0, 0);
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 4; ++i) {
        peers.push_back(std::make_unique<Peer>());
        ASSERT_TRUE(peers.back()->connectTo(HVZULocalServerInternal::kChannelName));
    }
    platform->recorder().clear("auth");
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 6000 && !signedOut()) {
        for (auto& peer : peers)
            peer->send(IPC_SESSION_CHECK_REQ);
        QTest::qWait(15);
    }
    EXPECT_FALSE(signedOut()) << "after " << running.elapsed() << " ms and " << renewals() << " renewals";
    EXPECT_GE(renewals(), 3) << "tokens were replaced while the checks ran";
    EXPECT_GT(peers.front()->countOf(IPC_SESSION_RES), 10);
}

TEST_F(ShortLivedSession, ABurstOfChecksAsksThePlatformOnce)
{
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 10; ++i) {
        peers.push_back(std::make_unique<Peer>());
        ASSERT_TRUE(peers.back()->connectTo(HVZULocalServerInternal::kChannelName));
    }
    platform->recorder().clear("member");
    for (int round = 0; round < 20; ++round) {
        for (auto& peer : peers)
            peer->send(IPC_SESSION_CHECK_REQ);
    }
    EXPECT_TRUE(waitUntil([&] {
        for (const auto& peer : peers) {
            if (peer->countOf(IPC_SESSION_RES) < 20)
                return false;
        }
        return true;
    }, 10000)) << "every check is answered";
    EXPECT_EQ(platform->recorder().records("member").size(), 1) << "answered from one record";
    EXPECT_FALSE(signedOut());
}

TEST_F(ShortLivedSession, OnlyThePlatformsRefusalOfTheHeldTokenSignsTheMemberOut)
{
    struct Row
    {
        const char* description;
        std::function<void(testplatform::TestPlatform&)> arrange;
        bool signsOut;
        int settledMs;  // by then the request has its answer or has given up
    };
    const Row rows[] = {
        {"a request that times out",
         [](testplatform::TestPlatform& p) { p.fixtures().setState("stall", QJsonObject{{"/member/v1.0/", 6500}}); },
         false, 6500},
        {"a gateway's error page",
         [](testplatform::TestPlatform& p) {
             p.fixtures().setState("answers", QJsonObject{{"/member/v1.0/", QJsonObject{{"status", 502}, {"text", "bad gateway"}}}});
         },
         false, 1500},
        {"the session ended elsewhere",
         [](testplatform::TestPlatform& p) {
             testplatform::TokenStore(p.fixtures()).expire(WebapiCert::Instance().getAccessToken());
         },
         true, 5000},
    };
    helpers->sessionCheck().setPacing(0, 0);
    for (const Row& row : rows) {
        Peer helper;
        ASSERT_TRUE(helper.connectTo(HVZULocalServerInternal::kChannelName)) << row.description;
        row.arrange(*platform);
        helper.send(IPC_SESSION_CHECK_REQ);
        EXPECT_EQ(waitUntil([this] { return signedOut(); }, row.settledMs), row.signsOut) << row.description;
        EXPECT_EQ(helper.countOf(IPC_SESSION_RES), 0) << row.description << ": no answer that the session holds";
        platform->fixtures().setState("stall", QJsonObject());
        platform->fixtures().setState("answers", QJsonObject());
    }
    EXPECT_EQ(kicks, QStringList{"1 0 "}) << "a sign-out as for a sign-in elsewhere";
}
