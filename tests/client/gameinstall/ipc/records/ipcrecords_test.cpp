#include "client/gameinstall/ipc/records/ipcbytes.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>

namespace {

qint32 int32At(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

qint64 int64At(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint64>(record.constData() + offset);
}

QByteArray textAt(const QByteArray& record, int offset, int size)
{
    return IpcBytes::textAt(record.constData(), offset, size);
}

} // namespace

// Every kind's record has its fixed size and round-trips through its own reader; the bytes at
// the documented offsets hold what the peer outside the client reads there.
TEST(IpcRecords, EveryKindHasItsLayout)
{
    struct Row
    {
        const char* description;
        IPC_PROTOCOL kind;
        std::function<QByteArray()> build;
        std::function<void(const QByteArray&)> check;
    };
    const Row rows[] = {
        {"a hello carries its value at 0", IPC_HELLO, [] { return IpcHelloReq{0xA1B2C3D4u}.toBytes(); },
         [](const QByteArray& r) { EXPECT_EQ(quint32(int32At(r, 0)), 0xA1B2C3D4u); }},
        {"a failed overlay start says 1 twice", IPC_OVERLAY_RESULT, [] { return IpcOverlayRes{true}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(r.at(0), 1);
             EXPECT_EQ(int32At(r, 4), 1);
         }},
        {"a token request holds key, secret and the renew flag", IPC_APP_TOKEN_REQ,
         [] { return IpcAppTokenReq{"key", "secret", true}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(textAt(r, 0, 256), "key");
             EXPECT_EQ(textAt(r, 256, 256), "secret");
             EXPECT_EQ(r.at(512), 1);
         }},
        {"a refresh request holds the refresh token at 512", IPC_APP_REFRESH_REQ,
         [] { return IpcAppRefreshReq{"k", "s", "refresh"}.toBytes(); },
         [](const QByteArray& r) { EXPECT_EQ(textAt(r, 512, 1024), "refresh"); }},
        {"a token answer holds family, tokens and lifetime", IPC_AUTH_TOKEN_RES,
         [] {
             IpcAuthTokenRes res;
             res.family = IpcAuthTokenRes::MessengerApplication;
             res.tokens = {"access", "refresh", 600};
             return res.toBytes();
         },
         [](const QByteArray& r) {
             EXPECT_EQ(r.at(0), 0);
             EXPECT_EQ(int32At(r, 4), 2);
             EXPECT_EQ(int32At(r, 8), 0);
             EXPECT_EQ(textAt(r, 12, 1024), "access");
             EXPECT_EQ(textAt(r, 1036, 1024), "refresh");
             EXPECT_EQ(int32At(r, 2060), 600);
         }},
        {"a friend answer holds member, UTF-16 nickname and text", IPC_FRIEND_INFO_RES,
         [] { return IpcFriendInfoRes{true, -5, QString::fromUtf8("Kim\u00e9"), "note"}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(r.at(0), 0);
             EXPECT_EQ(int64At(r, 8), -5);
             EXPECT_EQ(IpcBytes::wideTextAt(r.constData(), 16, 256), QString::fromUtf8("Kim\u00e9"));
             EXPECT_EQ(qFromLittleEndian<quint16>(r.constData() + 16 + 3 * 2), 0xE9);
             EXPECT_EQ(textAt(r, 528, 2048), "note");
         }},
        {"a failed chat start says only its status", IPC_START_CHAT_RES,
         [] { return IpcStartChatRes{true, 9}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(r.at(0), 1);
             EXPECT_EQ(int32At(r, 4), 0);
         }},
        {"a chat message holds room, sender and UTF-8 text", IPC_CHAT_MESSAGE,
         [] { return IpcChatMessage{4, 100001, QString::fromUtf8("h\u00e9")}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(int32At(r, 0), 4);
             EXPECT_EQ(int64At(r, 8), 100001);
             EXPECT_EQ(textAt(r, 16, 2048), QByteArray("h\xc3\xa9"));
         }},
        {"a lobby result holds operation, code and message", IPC_LOBBY_RESULT,
         [] { return IpcLobbyResult{"JoinLobby", 7, "full"}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(textAt(r, 0, 64), "JoinLobby");
             EXPECT_EQ(int32At(r, 64), 7);
             EXPECT_EQ(textAt(r, 68, 128), "full");
         }},
        {"a lobby game server holds dotted address and port", IPC_LOBBY_GAME_SERVER,
         [] { return IpcLobbyGameServer{3, "10.0.0.1", 7777}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(int32At(r, 0), 3);
             EXPECT_EQ(textAt(r, 4, 16), "10.0.0.1");
             EXPECT_EQ(int32At(r, 20), 7777);
         }},
        {"lobby data with a failure code carries only code and message", IPC_LOBBY_DATA,
         [] { return IpcLobbyData{5, "no key", 3, "k", "v"}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(int32At(r, 0), 5);
             EXPECT_EQ(textAt(r, 4, 128), "no key");
             EXPECT_EQ(int32At(r, 132), 0);
             EXPECT_TRUE(textAt(r, 136, 128).isEmpty());
         }},
        {"a user info answer holds member, id and jid", IPC_USER_INFO_RES,
         [] { return IpcUserInfoRes{(qint64(1) << 40) + 3, "kim", "100001@talk"}.toBytes(); },
         [](const QByteArray& r) {
             EXPECT_EQ(int64At(r, 0), (qint64(1) << 40) + 3);
             EXPECT_EQ(textAt(r, 8, 256), "kim");
             EXPECT_EQ(textAt(r, 264, 1024), "100001@talk");
         }},
        {"a helper token answer has no family field", IPC_HELPER_TOKEN_RES,
         [] {
             IpcHelperTokenRes res;
             res.tokens = {"a", "r", 42};
             return res.toBytes();
         },
         [](const QByteArray& r) {
             EXPECT_EQ(int32At(r, 4), 0);
             EXPECT_EQ(textAt(r, 8, 1024), "a");
             EXPECT_EQ(textAt(r, 1032, 1024), "r");
             EXPECT_EQ(int32At(r, 2056), 42);
         }},
        {"a session answer is the byte 1", IPC_SESSION_RES, [] { return IpcSessionRes().toBytes(); },
         [](const QByteArray& r) { EXPECT_EQ(r.at(0), 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        const QByteArray record = row.build();
        EXPECT_EQ(record.size(), ipcPayloadSize(row.kind));
        row.check(record);
    }
}

TEST(IpcRecords, RequestsAreReadWithinTheirFields)
{
    // Fields that fill their whole width have no terminator; a reader stops at the field's end.
    QByteArray request(IpcAppTokenReq::kSize, 'x');
    request[512] = 0;
    const IpcAppTokenReq read = IpcAppTokenReq::fromBytes(request.constData());
    EXPECT_EQ(read.appKey.size(), 256);
    EXPECT_EQ(read.appSecret.size(), 256);
    EXPECT_FALSE(read.renew);

    const IpcLobbyDataSetReq set = IpcLobbyDataSetReq::fromBytes(IpcLobbyDataSetReq{9, "key", "value"}.toBytes());
    EXPECT_EQ(set.lobby, 9u);
    EXPECT_EQ(set.key, "key");
    EXPECT_EQ(set.value, "value");
    const IpcGameServerSetReq server =
        IpcGameServerSetReq::fromBytes(IpcGameServerSetReq{1, 0x0100007F, 9000}.toBytes());
    EXPECT_EQ(server.address, 0x0100007Fu);
    EXPECT_EQ(server.port, 9000u);
    const IpcLobbyFlagReq flag = IpcLobbyFlagReq::fromBytes(IpcLobbyFlagReq{4, true}.toBytes());
    EXPECT_TRUE(flag.flag);
    EXPECT_EQ(IpcChatSendReq::fromBytes(IpcChatSendReq{2, "\xe9t\xe9"}.toBytes()).text, "\xe9t\xe9");
}

TEST(IpcRecords, LongValuesAreCutToTheirFields)
{
    IpcAuthTokenRes answer;
    answer.tokens.accessToken = QByteArray(1500, 'a');
    const QByteArray tokenRecord = answer.toBytes();
    EXPECT_EQ(textAt(tokenRecord, 12, 1024).size(), 1023) << "a token keeps 1023 bytes and its terminator";
    EXPECT_EQ(tokenRecord.at(12 + 1023), 0);

    const QByteArray push = IpcAccessTokenPush{QByteArray(1100, 't')}.toBytes();
    EXPECT_EQ(push.size(), 1024);
    EXPECT_EQ(push.count('t'), 1024) << "the pushed token fills the field without terminator";

    IpcLobbyList list;
    for (int i = 1; i <= 60; ++i)
        list.lobbies.append({i, QByteArray("lobby ") + QByteArray::number(i)});
    const IpcLobbyList sent = IpcLobbyList::fromBytes(list.toBytes());
    ASSERT_EQ(sent.lobbies.size(), 50);
    EXPECT_EQ(sent.lobbies.first().lobby, 1);
    EXPECT_EQ(sent.lobbies.last().name, "lobby 50");

    IpcLobbyInfo info;
    for (int i = 0; i < 12; ++i)
        info.data.append({QByteArray::number(i), QByteArray("v") + QByteArray::number(i)});
    EXPECT_EQ(IpcLobbyInfo::fromBytes(info.toBytes()).data.size(), 10);

    IpcLobbyUserList users;
    for (int i = 1; i <= 51; ++i)
        users.users.append({i, QByteArray::number(i), i % 2 == 0});
    const IpcLobbyUserList usersSent = IpcLobbyUserList::fromBytes(users.toBytes());
    ASSERT_EQ(usersSent.users.size(), 50);
    EXPECT_TRUE(usersSent.users.at(1).ready);

    const IpcSysMsgP2P p2p = IpcSysMsgP2P::received("alice", "bob", QByteArray(3000, 'm'), 3000);
    const QByteArray p2pRecord = p2p.toBytes();
    EXPECT_EQ(qFromLittleEndian<quint16>(p2pRecord.constData() + 2564), 2048);
    EXPECT_EQ(p2pRecord.mid(516, 2048), QByteArray(2048, 'm'));
    EXPECT_EQ(qFromLittleEndian<quint16>(p2pRecord.constData() + 256), 5);

    const QString longNickname(300, QChar(0xAC00));
    const QByteArray friendRecord = IpcFriendInfoRes{true, 1, longNickname, {}}.toBytes();
    EXPECT_EQ(IpcBytes::wideTextAt(friendRecord.constData(), 16, 256).size(), 255);
}

TEST(IpcRecords, AFailedTokenAnswerCarriesNoToken)
{
    IpcAuthTokenRes failed;
    failed.failed = true;
    failed.result = 401;
    failed.tokens = {"access", "refresh", 100};
    const QByteArray record = failed.toBytes();
    EXPECT_EQ(record.at(0), 1);
    EXPECT_EQ(int32At(record, 8), 401);
    EXPECT_EQ(record.mid(12), QByteArray(IpcAuthTokenRes::kSize - 12, '\0'));

    IpcAuthTokenRes game;
    game.tokens = {"a", "r", 3599};
    IpcAuthTokenRes messenger = game;
    messenger.family = IpcAuthTokenRes::MessengerApplication;
    const QByteArray a = game.toBytes();
    const QByteArray b = messenger.toBytes();
    int differing = 0;
    for (int i = 0; i < a.size(); ++i)
        differing += a.at(i) != b.at(i);
    EXPECT_EQ(differing, 1) << "game and messenger answers differ only in the family field";
    EXPECT_NE(a.at(4), b.at(4));
}
