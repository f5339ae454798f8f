#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/gameinstall/ipc/gamemessengerrelay.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "platform/localcontrol/packetframer.h"
#include "platform/os/windowsname.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>

using launchtest::LaunchFixture;
using launchtest::Peer;
using launchtest::waitUntil;

namespace {

IpcAuthTokenRes tokenAnswer(Peer& peer)
{
    const auto packet = peer.take(IPC_AUTH_TOKEN_RES);
    EXPECT_TRUE(packet.has_value()) << "a token answer arrives";
    return packet ? IpcAuthTokenRes::fromBytes(packet->payload.constData()) : IpcAuthTokenRes{true, 0, -99, {}};
}

} // namespace

TEST(GameSocketRules, RenewalIntervalAndPlayTimeFollowTheirRules)
{
    struct Interval
    {
        const char* description;
        int lifetime;
        int interval;
    };
    const Interval intervals[] = {
        {"an hour's token renews ten minutes early", 3599, 2999000},
        {"ten minutes renew after exactly ten minutes", 600, 600000},
        {"400 seconds renew at their end", 400, 400000},
        {"a lifetime of zero never renews in a tight loop", 0, 1000},
        {"a negative lifetime neither", -5, 1000},
    };
    for (const Interval& row : intervals)
        EXPECT_EQ(GameSocketController::renewalIntervalMs(row.lifetime), row.interval) << row.description;

    const QDateTime start = QDateTime::fromSecsSinceEpoch(1000000);
    EXPECT_EQ(GameSocketController::playMinutes(start, start.addSecs(119)), 1) << "119 seconds are one minute";
    EXPECT_EQ(GameSocketController::playMinutes(start, start.addSecs(59)), 0) << "59 seconds are none";
    EXPECT_EQ(GameSocketController::playMinutes(start, start.addSecs(-30)), 0) << "a clock going back is no time";
}

class GameServer : public LaunchFixture
{
};

TEST_F(GameServer, AGameOfItsOwnGetsTokensAndTheirRenewal)
{
    lifetime = 2;
    writeFixture("accounts.json", QJsonObject{{"accounts", QJsonArray{QJsonObject{
                                      {"user_id", "kim"}, {"member_no", kMember}, {"games", QJsonArray{11}},
                                      {"tokenLifetime", 2}}}}});
    startServer();
    QSignalSpy started(&GameSocketController::Instance(), &GameSocketController::signalStartGame);
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    ASSERT_TRUE(started.wait(3000));
    EXPECT_EQ(started.first().first().toString(), QString()) << "a game started outside the client has no number";

    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", true}.toBytes());
    const IpcAuthTokenRes first = tokenAnswer(game);
    EXPECT_FALSE(first.failed);
    EXPECT_EQ(first.family, IpcAuthTokenRes::GameApplication);
    EXPECT_FALSE(first.tokens.accessToken.isEmpty());
    EXPECT_EQ(first.tokens.lifetime, 2);
    QLocalSocket* socket = GameSocketController::Instance().findGameSocket("11");
    ASSERT_NE(socket, nullptr) << "the game is known by the number the platform gave its application";
    EXPECT_EQ(GameSocketController::Instance().renewInterval(socket), 2000);

    const IpcAuthTokenRes renewed = tokenAnswer(game);
    EXPECT_FALSE(renewed.failed) << "the client renewed the game's token on its own";
    EXPECT_NE(renewed.tokens.accessToken, first.tokens.accessToken);
    EXPECT_TRUE(GameSocketController::Instance().isRenewing(socket));

    // A game that renews its own token takes over from the client.
    game.send(IPC_APP_REFRESH_REQ,
              IpcAppRefreshReq{"gamekey", "gamesecret", QString::fromUtf8(renewed.tokens.refreshToken)}.toBytes());
    EXPECT_FALSE(tokenAnswer(game).failed);
    EXPECT_FALSE(GameSocketController::Instance().isRenewing(socket));
}

TEST_F(GameServer, TokenRequestsAnswerTheirFamilyAndFailures)
{
    startServer();
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));

    game.send(IPC_MESSENGER_TOKEN_REQ);
    const IpcAuthTokenRes messenger = tokenAnswer(game);
    EXPECT_FALSE(messenger.failed);
    EXPECT_EQ(messenger.family, IpcAuthTokenRes::MessengerApplication);

    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"", "secret", false}.toBytes());
    const IpcAuthTokenRes empty = tokenAnswer(game);
    EXPECT_TRUE(empty.failed);
    EXPECT_EQ(empty.result, -1) << "an empty key is refused without a request";

    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"stranger", "pair", false}.toBytes());
    const IpcAuthTokenRes unknown = tokenAnswer(game);
    EXPECT_TRUE(unknown.failed);
    EXPECT_EQ(unknown.family, IpcAuthTokenRes::GameApplication);
    EXPECT_EQ(unknown.result, 403) << "the platform's refusal is passed on";
    EXPECT_TRUE(unknown.tokens.accessToken.isEmpty());

    game.send(IPC_MESSENGER_REFRESH_REQ, IpcMessengerRefreshReq{messenger.tokens.refreshToken}.toBytes());
    const IpcAuthTokenRes refreshed = tokenAnswer(game);
    EXPECT_FALSE(refreshed.failed);
    EXPECT_EQ(refreshed.family, IpcAuthTokenRes::MessengerApplication);
}

TEST_F(GameServer, AProcessTheClientDidNotStartGetsNoToken)
{
    startServer();
    const QString out = env.root() + "/stranger.jsonl";
    // Started apart from the client, as any program of the user could be.
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached(quarn::test::binDir() + "/hvzu-testgame",
                                        {"--out", out, "--key", "gamekey", "--secret", "gamesecret", "--timeout", "3000"},
                                        env.root(), &pid));
    ASSERT_TRUE(waitUntil([&] {
        QFile file(out);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"kind\":7");
    }));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject answer = QJsonDocument::fromJson(file.readLine()).object();
    EXPECT_EQ(answer.value("kind").toInt(), 7);
    EXPECT_TRUE(answer.value("failed").toBool());
    EXPECT_EQ(answer.value("access").toString(), QString());
    EXPECT_TRUE(platform->recorder().records("auth").isEmpty()) << "no token was even asked for";
}

TEST_F(GameServer, AMalformedPacketClosesOnlyItsConnection)
{
    startServer();
    Peer broken;
    Peer good;
    ASSERT_TRUE(broken.connectTo(HVZULocalServer::kChannelName));
    ASSERT_TRUE(good.connectTo(HVZULocalServer::kChannelName));
    // The second game with no start pending stays unregistered but is served all the same.
    QTest::qWait(50);

    // A header announcing more than any record may hold.
    QLocalSocket* raw = broken.client.findChild<QLocalSocket*>();
    ASSERT_NE(raw, nullptr);
    const char header[] = {IPC_APP_TOKEN_REQ, 0, char(0xFF), char(0xFF)};
    raw->write(header, sizeof(header));
    raw->flush();
    EXPECT_TRUE(waitUntil([&] { return broken.closed; }));

    good.send(IPC_START_CHAT_REQ, IpcStartChatReq{100002}.toBytes());
    const auto answer = good.take(IPC_START_CHAT_RES);
    ASSERT_TRUE(answer.has_value()) << "the other game is still served";
    EXPECT_TRUE(IpcStartChatRes::fromBytes(answer->payload.constData()).failed) << "no messenger runs";
}

TEST_F(GameServer, AGameThatLeavesDuringARequestGetsNothingAndHarmsNoOne)
{
    startServer();
    QJsonObject stall{{"/v1.0/credentials/authorization/application", 700}};
    platform->fixtures().setState("stall", stall);
    {
        Peer leaving;
        ASSERT_TRUE(leaving.connectTo(HVZULocalServer::kChannelName));
        leaving.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", true}.toBytes());
        ASSERT_TRUE(platform->recorder().waitFor("auth", 1, 3000));
        leaving.client.disconnectFromServer(1000);
    }
    // The request is still on its way when the channel has let the leaver go.
    ASSERT_TRUE(waitUntil([] { return GameSocketController::Instance().getGameSockets().isEmpty(); }));
    Peer next;
    ASSERT_TRUE(next.connectTo(HVZULocalServer::kChannelName));
    QTest::qWait(1200);
    EXPECT_EQ(next.countOf(IPC_AUTH_TOKEN_RES), 0) << "the answer for the game that left goes nowhere";
    EXPECT_EQ(GameSocketController::Instance().findGameSocket("11"), nullptr) << "nor is the leaver registered";
    EXPECT_EQ(GameSocketController::Instance().getGameSockets().size(), 1);
}

TEST_F(GameServer, TheEndOfAGameReportsItsPlayTime)
{
    startServer();
    QDateTime now = QDateTime::currentDateTime();
    GameSocketController::Instance().setClock([&now] { return now; });
    QSignalSpy ended(&GameSocketController::Instance(), &GameSocketController::signalEndGame);
    {
        Peer game;
        ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
        game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", false}.toBytes());
        EXPECT_FALSE(tokenAnswer(game).failed);
        now = now.addSecs(125);
        game.client.disconnectFromServer(1000);
    }
    ASSERT_TRUE(ended.wait(3000));
    GameSocketController::Instance().setClock(nullptr);
    EXPECT_EQ(ended.first().first().toString(), "11");
    ASSERT_TRUE(platform->recorder().waitFor("gamelog", 1, 5000));
    EXPECT_EQ(platform->recorder().records("gamelog").first().form.value("play_time"), "2");
    const QJsonObject end = usageRecord("game.end");
    EXPECT_EQ(end.value("action_info").toObject().value("playtime").toString(), "2");
    ASSERT_TRUE(platform->recorder().waitFor("gamestatus", 1, 5000));
}

TEST_F(GameServer, AHelloWithTheOverlayOffDoesNothing)
{
    config->gamming()->useOverlay = false;
    startServer();
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    game.send(IPC_HELLO, IpcHelloReq{5}.toBytes());
    game.send(IPC_START_CHAT_REQ, IpcStartChatReq{1}.toBytes());
    ASSERT_TRUE(game.take(IPC_START_CHAT_RES).has_value());
    EXPECT_EQ(game.countOf(IPC_OVERLAY_RESULT), 0);
    QTest::qWait(200);
    EXPECT_TRUE(usageRecord("overlay.start", 200).isEmpty());
}

TEST_F(GameServer, AHelloStartsTheOverlayHostOnlyWhereItIsInstalled)
{
    config->gamming()->useOverlay = true;
    startServer();
    const QString hostFolder = env.programDir() + "/overlay";
    const QString ran = env.root() + "/overlay-ran.txt";
    struct Row
    {
        const char* description;
        bool installed;
        bool failed;
    };
    const Row rows[] = {{"no overlay host", false, true}, {"an installed overlay host", true, false}};
    for (const Row& row : rows) {
        if (row.installed) {
            QDir().mkpath(hostFolder);
            QFile host(hostFolder + "/" + localProgramName("HVOverlayHostLauncher.exe"));
            ASSERT_TRUE(host.open(QIODevice::WriteOnly));
            // The stand-in records where it runs, its arguments and the first line of its input.
            host.write(QString("#!/bin/sh\npwd > '%1.part'\nprintf '%s\\n' \"$@\" >> '%1.part'\n"
                               "read -r token\nprintf '%s\\n' \"$token\" >> '%1.part'\nmv '%1.part' '%1'\n")
                           .arg(ran)
                           .toUtf8());
            host.close();
            host.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        Peer game;
        ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
        game.send(IPC_HELLO, IpcHelloReq{5}.toBytes());
        const auto answer = game.take(IPC_OVERLAY_RESULT);
        ASSERT_TRUE(answer.has_value()) << row.description;
        EXPECT_EQ(answer->payload.at(0) != 0, row.failed) << row.description;
        game.client.disconnectFromServer(1000);
    }
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(ran); }));
    QFile file(ran);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(QFileInfo(lines.at(0)).canonicalFilePath(), QFileInfo(hostFolder).canonicalFilePath());
    const QString token = WebapiCert::Instance().getAccessToken();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_TRUE(lines.at(1).startsWith("5||")) << qPrintable(lines.at(1));
    EXPECT_FALSE(lines.at(1).contains(token)) << "every local user reads the arguments";
    EXPECT_EQ(lines.at(2), token) << "the token comes on the host's input";
}

TEST(OverlayParameters, AreValueAnEmptyTokenFieldCodeAndQuotedTitle)
{
    EXPECT_EQ(HVZULocalServer::overlayParameters(4294967295u, "", "StepMania"), "4294967295|||\"StepMania\"");
    EXPECT_EQ(HVZULocalServer::overlayParameters(1, "11", QString(2000, 'a')).size(), 1023);
    EXPECT_EQ(HVZULocalServer::overlayInput("tok"), "tok\n");
}

namespace {

// The messenger side a game reaches, until the messenger host exists.
class Messenger : public GameMessengerRelay
{
public:
    bool getFriendAt(int position, QString& memberNo, QString& nickname, QString& text) override
    {
        if (position != 0)
            return false;
        memberNo = "-7";
        nickname = QString::fromUtf8("Lee \u00e9");
        text = "away";
        return true;
    }
    int startChat(QLocalSocket*, const QString& memberNo) override { return memberNo == "100002" ? 5 : -1; }
    void endChat(QLocalSocket*, int room) override { calls.append(QString("end %1").arg(room)); }
    void sendMessage(QLocalSocket*, int room, const QByteArray& text) override
    {
        calls.append(QString("send %1 ").arg(room) + QString::fromLatin1(text));
    }
    void postSysMsgP2P(QLocalSocket*, const QByteArray& sender, quint16 senderLength, const QByteArray&, quint16,
                       const QByteArray& message, quint16 messageLength) override
    {
        calls.append(QString("p2p %1 %2 %3 %4")
                         .arg(QString::fromLatin1(sender.left(senderLength)))
                         .arg(senderLength)
                         .arg(QString::fromLatin1(message.left(messageLength)))
                         .arg(messageLength));
    }
    QStringList calls;
};

} // namespace

TEST_F(GameServer, RelaysFriendsChatsAndPeerMessages)
{
    startServer();
    Messenger messenger;
    GameMessengerRelay::install(&messenger);
    Peer game;
    Peer other;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", false}.toBytes());
    ASSERT_TRUE(game.take(IPC_AUTH_TOKEN_RES).has_value());
    GameSocketController::Instance().clearLastStartedGame();
    ASSERT_TRUE(other.connectTo(HVZULocalServer::kChannelName));

    game.send(IPC_FRIEND_AT_REQ, IpcFriendAtReq{0}.toBytes());
    const auto found = game.take(IPC_FRIEND_INFO_RES);
    ASSERT_TRUE(found.has_value());
    const IpcFriendInfoRes friendInfo = IpcFriendInfoRes::fromBytes(found->payload.constData());
    EXPECT_TRUE(friendInfo.found);
    EXPECT_EQ(friendInfo.memberNo, -7) << "the number is read as signed 32 bits and widened";
    EXPECT_EQ(friendInfo.nickname, QString::fromUtf8("Lee \u00e9"));
    EXPECT_EQ(friendInfo.text, "away");
    game.send(IPC_FRIEND_AT_REQ, IpcFriendAtReq{1}.toBytes());
    const auto missing = game.take(IPC_FRIEND_INFO_RES);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->payload.at(0), 1) << "past the end of the list";

    game.send(IPC_START_CHAT_REQ, IpcStartChatReq{100002}.toBytes());
    const auto chat = game.take(IPC_START_CHAT_RES);
    ASSERT_TRUE(chat.has_value());
    EXPECT_EQ(IpcStartChatRes::fromBytes(chat->payload.constData()).room, 5);
    game.send(IPC_CHAT_SEND_REQ, IpcChatSendReq{5, "caf\xe9"}.toBytes());
    game.send(IPC_END_CHAT_REQ, IpcEndChatReq{5}.toBytes());
    IpcSysMsgP2P p2p = IpcSysMsgP2P::received("alice", "bob", "hello", 5);
    game.send(IPC_SYS_MSG_P2P_SEND, p2p.toBytes());
    ASSERT_TRUE(waitUntil([&] { return messenger.calls.size() == 3; }));
    EXPECT_EQ(messenger.calls, (QStringList{QString::fromUtf8("send 5 caf\u00e9"), "end 5", "p2p alice 5 hello 5"}));

    server->broadcastChatMessage(5, 100002, QString::fromUtf8("hi \u00e9"));
    for (Peer* peer : {&game, &other}) {
        const auto message = peer->take(IPC_CHAT_MESSAGE);
        ASSERT_TRUE(message.has_value()) << "every connected game hears the chat";
        EXPECT_EQ(IpcChatMessage::fromBytes(message->payload.constData()).text, QString::fromUtf8("hi \u00e9"));
    }
    const IpcSysMsgP2P incoming = IpcSysMsgP2P::received("bob", "alice", QByteArray(3000, 'x'), 3000);
    // The controller keeps its games in no particular order: both hear it, the game is read.
    for (QLocalSocket* socket : GameSocketController::Instance().getGameSockets())
        server->sendSysMsgP2P(socket, &incoming);
    const auto delivered = game.take(IPC_SYS_MSG_P2P_RECEIVED);
    ASSERT_TRUE(delivered.has_value());
    EXPECT_EQ(IpcSysMsgP2P::fromBytes(delivered->payload.constData()).messageLength, 2048);
    GameMessengerRelay::install(nullptr);
}

TEST_F(GameServer, KindsAGameMustNotSendAreIgnored)
{
    startServer();
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    for (IPC_PROTOCOL kind : {IPC_OVERLAY_RESULT, IPC_AUTH_TOKEN_RES, IPC_SESSION_CHECK_REQ, IPC_USER_INFO_REQ,
                              IPC_FRIEND_INFO_RES, IPC_LOBBY_LIST, IPC_SYS_MSG_P2P_RECEIVED})
        game.send(kind, QByteArray(ipcPayloadSize(kind), '\1'));
    game.send(static_cast<IPC_PROTOCOL>(99), QByteArray(8, '\1'));
    game.send(IPC_START_CHAT_REQ, IpcStartChatReq{1}.toBytes());
    ASSERT_TRUE(game.take(IPC_START_CHAT_RES).has_value()) << "the channel still answers";
    EXPECT_EQ(game.packets.size(), 0) << "nothing else came back";
    EXPECT_FALSE(game.closed);
}

TEST_F(GameServer, MemberRefreshLinksFromManyConnectionsAskThePlatformAFewTimes)
{
    startServer();
    launchtest::ApplicationDouble application;
    CommandFacade::Instance().registerObject(&application, "QtSingleApplication");
    HandOverGate gate;
    CommandFacade::Instance().setHandOverGate(&gate);
    platform->recorder().clear("member");
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 50; ++i) {
        peers.push_back(std::make_unique<Peer>());
        ASSERT_TRUE(peers.back()->connectTo(HVZULocalServer::kChannelName));
    }
    int link = 0;
    for (int round = 0; round < 200; ++round) {
        for (auto& peer : peers)
            peer->send(IPC_COMMAND, IpcCommandReq{QByteArray("hvzu://rfmemberinfo/") + QByteArray::number(++link)}.toBytes());
        QCoreApplication::processEvents();
    }
    QTest::qWait(1500);
    const int asked = platform->recorder().records("member").size();
    EXPECT_GE(asked, 1) << "the member's record was refreshed";
    EXPECT_LE(asked, HandOverLimits().wholeBurst) << "one refresh at a time, within the allowance of every source together";

    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    game.send(IPC_START_CHAT_REQ, IpcStartChatReq{1}.toBytes());
    EXPECT_TRUE(game.take(IPC_START_CHAT_RES).has_value()) << "the channel still answers";
    CommandFacade::Instance().setHandOverGate(nullptr);
}
