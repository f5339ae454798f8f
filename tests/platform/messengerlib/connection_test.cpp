// Signing in and out of the messenger server, as the messenger core drives it.
#include "messengertestbase.h"

#include <QTest>

using namespace quarn::test;
using namespace HV::Messenger;

namespace {

class MessengerConnection : public MessengerTestBase
{
};

TEST_F(MessengerConnection, SignInFillsTheLoginRecordFromTheServer)
{
    auto alice = signIn(100);
    const LoginInfo* login = alice->client().GetLoginInfo();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->jid, jid(100));
    EXPECT_EQ(login->server, "localhost");
    EXPECT_EQ(narrow(login->nickName), "Member 100");
    EXPECT_EQ(login->profileImageUrl, "http://img.example/100.png");
    EXPECT_EQ(login->presence, PRESENCE_ONLINE);
    ASSERT_NE(alice->client().GetDiscoItems(), nullptr);
    EXPECT_TRUE(alice->saw("OnDiscoItems conference.localhost"));
    EXPECT_TRUE(alice->allOnOwnThread());
}

QStringList* g_logged = nullptr;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_logged)
        g_logged->append(message);
}

TEST_F(MessengerConnection, TheTokenIsNeverLogged)
{
    QStringList logged;
    g_logged = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const std::string token = world->token(107);
    {
        MessengerProbe probe;
        probe.client().SetPassword(token);
        EXPECT_TRUE(probe.signIn(world->host(), world->port(), jid(107), token));
        probe.client().Connect(world->host(), jid(107), "wrong.token.here", "windows_HV", world->port());
        EXPECT_FALSE(probe.waitFor("OnDisconnectResult").empty());
    }
    qInstallMessageHandler(previous);
    g_logged = nullptr;
    EXPECT_FALSE(logged.isEmpty());  // the client does log; just never the secret
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(QString::fromStdString(token))) << line.toStdString();
        EXPECT_FALSE(line.contains("wrong.token.here")) << line.toStdString();
        EXPECT_FALSE(line.contains("<auth")) << line.toStdString();
    }
}

TEST_F(MessengerConnection, RequestedDisconnectionIsNotReportedAsALoss)
{
    auto alice = signIn(101);
    const size_t from = alice->mark();
    alice->client().Disconnect();
    QTest::qWait(500);
    EXPECT_FALSE(alice->saw("OnDisconnect", from));
    EXPECT_EQ(alice->client().GetLoginInfo()->presence, PRESENCE_OFFLINE);
    // And the same client signs in again afterwards.
    EXPECT_TRUE(alice->signIn(world->host(), world->port(), jid(101), world->token(101)));
}

TEST_F(MessengerConnection, ConnectingAgainReplacesTheAttemptQuietly)
{
    MessengerProbe probe;
    for (int i = 0; i < 3; ++i)
        probe.client().Connect(world->host(), jid(100), world->token(100), "windows_HV", world->port());
    EXPECT_FALSE(probe.waitFor("OnConnect", 10000).empty());
    QTest::qWait(500);
    EXPECT_FALSE(probe.saw("OnDisconnect"));
    probe.client().Connect(world->host(), jid(100), world->token(100), "windows_HV", world->port());
    EXPECT_FALSE(probe.waitFor("OnConnect", 10000, probe.mark()).empty());
    QTest::qWait(300);
    EXPECT_FALSE(probe.saw("OnDisconnect"));
}

TEST_F(MessengerConnection, RefusedTokensEndInAReasonAndALoss)
{
    const std::string expired = world->token(102);
    world->expire(expired);
    const struct
    {
        const char* name;
        std::string token;
    } cases[] = {{"expired", expired}, {"another member's", world->token(103)}, {"made up", "x.y.z"}};
    for (const auto& c : cases) {
        MessengerProbe probe;
        probe.client().Connect(world->host(), jid(102), c.token, "windows_HV", world->port());
        EXPECT_EQ(probe.waitFor("OnDisconnectResult", 10000), "OnDisconnectResult Authentication failed") << c.name;
        EXPECT_FALSE(probe.waitFor("OnDisconnect").empty()) << c.name;
        EXPECT_FALSE(probe.saw("OnConnect")) << c.name;
    }
}

TEST_F(MessengerConnection, SignInElsewhereReplacesTheConnection)
{
    auto first = signIn(104);
    const size_t from = first->mark();
    auto second = signIn(104);
    EXPECT_EQ(first->waitFor("OnDisconnectResult", 5000, from), "OnDisconnectResult Replaced by new connection");
    EXPECT_FALSE(first->waitFor("OnDisconnect", 5000, from).empty());
    // The reason comes first, so that the core knows not to reconnect.
    const auto& lines = first->lines();
    const auto reason = std::find(lines.begin() + long(from), lines.end(), "OnDisconnectResult Replaced by new connection");
    const auto loss = std::find(lines.begin() + long(from), lines.end(), "OnDisconnect");
    EXPECT_LT(reason, loss);
    EXPECT_FALSE(second->saw("OnDisconnect"));
}

TEST(MessengerConnectionLoss, AServerThatGoesAwayIsReportedAsALoss)
{
    MessengerWorld own;
    own.addMember(1, "Solo");
    ASSERT_TRUE(own.start()) << own.errorString().toStdString();
    MessengerProbe probe;
    ASSERT_TRUE(probe.signIn(own.host(), own.port(), MessengerWorld::jid(1), own.token(1)));
    const size_t from = probe.mark();
    own.prosody().stop();
    EXPECT_FALSE(probe.waitFor("OnDisconnect", 10000, from).empty());
    EXPECT_EQ(probe.client().GetLoginInfo()->presence, PRESENCE_OFFLINE);
    // The server being down, a new attempt fails with a reason too.
    probe.client().Connect(own.host(), MessengerWorld::jid(1), own.token(1), "windows_HV", own.port());
    EXPECT_FALSE(probe.waitFor("OnDisconnectResult Connection failed", 10000, probe.mark()).empty());
}

TEST_F(MessengerConnection, AServerOutsideTheTrustedAuthoritiesIsRefused)
{
    const QByteArray trusted = qgetenv("HVZU_CA_FILE");
    qunsetenv("HVZU_CA_FILE");
    MessengerProbe probe;
    probe.client().Connect(world->host(), jid(100), world->token(100), "windows_HV", world->port());
    const std::string reason = probe.waitFor("OnDisconnectResult", 10000);
    qputenv("HVZU_CA_FILE", trusted);
    EXPECT_EQ(reason.rfind("OnDisconnectResult Connection failed", 0), 0u) << reason;
    EXPECT_FALSE(probe.saw("OnConnect"));
}

TEST_F(MessengerConnection, NoCallbackComesAfterFinalize)
{
    auto alice = signIn(105);
    alice->client().RequestGetVoiceServerInfo();
    alice->client().RequestGetFriendCategoryList();
    alice->client().Finalize();
    const size_t from = alice->mark();
    QTest::qWait(500);
    EXPECT_EQ(alice->mark(), from);
}

// A handler that ends its client from inside a callback, as a host that shuts the messenger
// down on a sign-in elsewhere would.
class FinalizingHandler : public CallBackHandler, public ChattingCallBackHandler
{
public:
    MessengerClient client;
    int connects = 0;
    int later = 0;
    void OnConnect() override
    {
        ++connects;
        client.Finalize();
    }
    void OnFriendList(FriendMap) override { ++later; }
    void OnDiscoItems(const std::list<std::string>&) override { ++later; }
};

TEST_F(MessengerConnection, FinalizeFromInsideACallbackEndsEverything)
{
    FinalizingHandler handler;
    handler.client.Initialize(&handler, &handler);
    handler.client.Connect(world->host(), jid(108), world->token(108), "windows_HV", world->port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.connects == 1; }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(handler.later, 0);
    EXPECT_EQ(handler.connects, 1);
}

TEST_F(MessengerConnection, VoiceServerComesFromTheMessengerServer)
{
    auto alice = signIn(106);
    alice->client().RequestGetVoiceServerInfo();
    EXPECT_EQ(alice->waitFor("OnGetVoiceServerInfo"), "OnGetVoiceServerInfo 1 127.0.0.1 64738");
}

TEST_F(MessengerConnection, TheEnvironmentFileNamesTheServer)
{
    // The core always asks for its fixed host and port; tests and the demo move it through the
    // environment file, with the service addresses kept.
    const QString env = world->env().writeFile(
        "moved.json", QString(R"({"fields": {"messengerHost": "127.0.0.1", "messengerPort": %1,
                                 "messengerService": "299@localhost"}})")
                          .arg(world->port())
                          .toUtf8());
    const QByteArray before = qgetenv("HVZU_ENV_FILE");
    qputenv("HVZU_ENV_FILE", env.toLocal8Bit());
    MessengerProbe probe;
    qputenv("HVZU_ENV_FILE", before);
    EXPECT_TRUE(probe.signIn("talk.hvzu.example", 5223, jid(109), world->token(109)));
    EXPECT_EQ(probe.client().GetLoginInfo()->host, "127.0.0.1");
}

TEST_F(MessengerConnection, IdsSplitAtTheFirstAt)
{
    MessengerClient client;
    const struct
    {
        std::string full, id, server;
    } cases[] = {{"12345@localhost", "12345", "localhost"}, {"12345", "12345", ""}, {"a@b@c", "a", "b@c"}, {"", "", ""}};
    for (const auto& c : cases) {
        std::string id = "stale", server = "stale";
        client.GetIDParse(c.full, id, server);
        EXPECT_EQ(id, c.id) << c.full;
        EXPECT_EQ(server, c.server) << c.full;
    }
}

} // namespace
