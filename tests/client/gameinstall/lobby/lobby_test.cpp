#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/lobby/pelmarkcontroller.h"

using launchtest::LaunchFixture;
using launchtest::Peer;
using launchtest::waitUntil;

class Lobby : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        addGame("12", "Gamma");
        writeFixture("games.json",
                     QJsonObject{{"games", QJsonArray{QJsonObject{{"game_no", 11}, {"game_name", "Beta"},
                                                                  {"application_key", "gamekey"},
                                                                  {"application_secret", "gamesecret"}},
                                                      QJsonObject{{"game_no", 12}, {"game_name", "Gamma"},
                                                                  {"application_key", "key12"},
                                                                  {"application_secret", "secret12"}}}}});
        startServer();
    }

    // A game connected and known by the number of its application.
    void join(Peer& game, const QString& key, const QString& secret)
    {
        ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
        game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{key, secret, false}.toBytes());
        ASSERT_TRUE(game.take(IPC_AUTH_TOKEN_RES).has_value());
    }

    int sessions() const
    {
        int count = 0;
        for (const auto& record : platform->recorder().records("lobby"))
            count += record.path.endsWith("/session");
        return count;
    }

    void answer(const QString& path, const QJsonObject& reply)
    {
        QJsonObject answers = platform->fixtures().state("answers").toObject();
        answers.insert(path, QJsonObject{{"json", reply}});
        platform->fixtures().setState("answers", answers);
    }
};

TEST_F(Lobby, AGameCreatesAndListsLobbiesThroughOneSession)
{
    Peer game;
    join(game, "gamekey", "gamesecret");
    game.send(IPC_LOBBY_CREATE_REQ, IpcLobbyIdReq{8}.toBytes());
    const auto result = game.take(IPC_LOBBY_RESULT);
    ASSERT_TRUE(result.has_value());
    const IpcLobbyResult created = IpcLobbyResult::fromBytes(result->payload.constData());
    EXPECT_EQ(created.operation, "CreateLobby");
    EXPECT_EQ(created.code, 0);
    const auto info = game.take(IPC_LOBBY_INFO);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(IpcLobbyInfo::fromBytes(info->payload.constData()).maxUsers, 8) << "create_lobby(1, 8)";
    EXPECT_EQ(IpcLobbyInfo::fromBytes(info->payload.constData()).captain, kMember);
    const auto users = game.take(IPC_LOBBY_USER_LIST);
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(IpcLobbyUserList::fromBytes(users->payload.constData()).users.value(0).userId, "kim");
    const QJsonObject body = QJsonDocument::fromJson(platform->recorder().records("lobby").last().body).object();
    EXPECT_EQ(body.value("kind").toInt(), 1);
    EXPECT_EQ(body.value("game_no").toInt(), 11);

    game.send(IPC_LOBBY_LIST_REQ);
    const auto list = game.take(IPC_LOBBY_LIST);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(IpcLobbyList::fromBytes(list->payload.constData()).lobbies.size(), 1);
    EXPECT_EQ(sessions(), 1) << "two requests of one game share its session";

    Peer other;
    join(other, "key12", "secret12");
    other.send(IPC_LOBBY_LIST_REQ);
    ASSERT_TRUE(other.take(IPC_LOBBY_LIST).has_value());
    EXPECT_EQ(sessions(), 2) << "another game opens a session of its own";
    EXPECT_EQ(game.countOf(IPC_LOBBY_LIST), 0) << "results go to the game that asked";
}

TEST_F(Lobby, ResultsFollowTheirRules)
{
    Peer game;
    join(game, "gamekey", "gamesecret");
    QJsonArray many;
    for (int i = 1; i <= 51; ++i)
        many.append(QJsonObject{{"lobby_no", i}, {"lobby_name", QString("room %1").arg(i)}});
    answer("/lobby/v1.0/list", QJsonObject{{"result_code", 0}, {"lobby_list", many}});
    answer("/lobby/v1.0/gameserver/get", QJsonObject{{"result_code", 3}, {"message", "none"}});
    answer("/lobby/v1.0/data/get", QJsonObject{{"result_code", 5}, {"message", "no key"}, {"key", "k"}});
    QJsonObject answers = platform->fixtures().state("answers").toObject();
    answers.insert("/lobby/v1.0/join", QJsonObject{{"text", "not json"}});
    platform->fixtures().setState("answers", answers);

    game.send(IPC_LOBBY_LIST_REQ);
    game.send(IPC_LOBBY_GAME_SERVER_REQ, IpcLobbyIdReq{1}.toBytes());
    game.send(IPC_LOBBY_JOIN_REQ, IpcLobbyIdReq{1}.toBytes());
    game.send(IPC_LOBBY_DATA_GET_REQ, IpcLobbyDataKeyReq{1, "k"}.toBytes());
    const auto list = game.take(IPC_LOBBY_LIST);
    ASSERT_TRUE(list.has_value());
    const IpcLobbyList lobbies = IpcLobbyList::fromBytes(list->payload.constData());
    ASSERT_EQ(lobbies.lobbies.size(), 50) << "51 lobbies send the first 50";
    EXPECT_EQ(lobbies.lobbies.last().name, "room 50");
    const auto data = game.take(IPC_LOBBY_DATA);
    ASSERT_TRUE(data.has_value()) << "a failed data read still answers";
    const IpcLobbyData read = IpcLobbyData::fromBytes(data->payload.constData());
    EXPECT_EQ(read.code, 5);
    EXPECT_EQ(read.message, "no key");
    EXPECT_TRUE(read.key.isEmpty());
    EXPECT_EQ(game.countOf(IPC_LOBBY_GAME_SERVER), 0) << "a failed game-server read sends nothing";
    EXPECT_EQ(game.countOf(IPC_LOBBY_RESULT), 0) << "a reply that is not JSON sends nothing";
}

TEST_F(Lobby, AGameThatLeavesEndsItsSession)
{
    {
        Peer game;
        join(game, "gamekey", "gamesecret");
        game.send(IPC_LOBBY_LIST_REQ);
        ASSERT_TRUE(game.take(IPC_LOBBY_LIST).has_value());
        EXPECT_EQ(PelmarkController::Instance().clientCount(), 1);
        QJsonObject stall{{"/lobby/v1.0/list", 500}};
        platform->fixtures().setState("stall", stall);
        game.send(IPC_LOBBY_LIST_REQ);
        ASSERT_TRUE(waitUntil([this] { return platform->recorder().count("lobby") == 3; }));
        game.client.disconnectFromServer(1000);
    }
    ASSERT_TRUE(waitUntil([] { return PelmarkController::Instance().clientCount() == 0; }));
    Peer next;
    ASSERT_TRUE(next.connectTo(HVZULocalServer::kChannelName));
    QTest::qWait(700);
    EXPECT_EQ(next.countOf(IPC_LOBBY_LIST), 0) << "the late result reached no one";
}

TEST_F(Lobby, EveryLobbyRequestReachesTheServiceAndAnswers)
{
    Peer game;
    join(game, "gamekey", "gamesecret");
    game.send(IPC_LOBBY_CREATE_REQ, IpcLobbyIdReq{4}.toBytes());
    ASSERT_TRUE(game.take(IPC_LOBBY_RESULT).has_value());
    const quint32 lobby = 1;
    struct Row
    {
        const char* description;
        IPC_PROTOCOL kind;
        QByteArray record;
        const char* operation;
    };
    const Row rows[] = {
        {"asking for a lobby", IPC_LOBBY_INFO_REQ, IpcLobbyIdReq{lobby}.toBytes(), "RequestLobbyInfo"},
        {"setting its game server", IPC_LOBBY_SET_GAME_SERVER_REQ, IpcGameServerSetReq{lobby, 0x0100007F, 7777}.toBytes(),
         "SetGameServer"},
        {"setting a data value", IPC_LOBBY_DATA_SET_REQ, IpcLobbyDataSetReq{lobby, "map", "dust"}.toBytes(), "SetLobbyData"},
        {"deleting a data value", IPC_LOBBY_DATA_DELETE_REQ, IpcLobbyDataKeyReq{lobby, "map"}.toBytes(), "DelLobbyData"},
        {"the ready flag", IPC_LOBBY_READY_REQ, IpcLobbyFlagReq{lobby, true}.toBytes(), "SetUserReady"},
        {"starting the game", IPC_LOBBY_START_GAME_REQ, IpcLobbyFlagReq{lobby, true}.toBytes(), "StartGame"},
        {"joining", IPC_LOBBY_JOIN_REQ, IpcLobbyIdReq{lobby}.toBytes(), "JoinLobby"},
        {"leaving", IPC_LOBBY_LEAVE_REQ, IpcLobbyIdReq{lobby}.toBytes(), "LeaveLobby"},
    };
    for (const Row& row : rows) {
        game.send(row.kind, row.record);
        const auto answer = game.take(IPC_LOBBY_RESULT);
        ASSERT_TRUE(answer.has_value()) << row.description;
        const IpcLobbyResult result = IpcLobbyResult::fromBytes(answer->payload.constData());
        EXPECT_EQ(result.operation, row.operation) << row.description;
        EXPECT_EQ(result.code, 0) << row.description;
    }
    game.send(IPC_LOBBY_GAME_SERVER_REQ, IpcLobbyIdReq{lobby}.toBytes());
    const auto server = game.take(IPC_LOBBY_GAME_SERVER);
    ASSERT_TRUE(server.has_value());
    const IpcLobbyGameServer address = IpcLobbyGameServer::fromBytes(server->payload.constData());
    EXPECT_EQ(address.address, "127.0.0.1") << "the 32-bit address reached the service unchanged";
    EXPECT_EQ(address.port, 7777);
    IpcLobbyInfo last;
    while (const auto info = game.take(IPC_LOBBY_INFO, 200))
        last = IpcLobbyInfo::fromBytes(info->payload.constData());
    EXPECT_TRUE(last.started);
    EXPECT_TRUE(last.data.isEmpty()) << "the data value was set, then deleted";
}
