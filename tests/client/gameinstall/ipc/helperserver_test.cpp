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
