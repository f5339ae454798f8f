#pragma once

#include "platform/localcontrol/ipcprotocol.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

// The records of the local packet channel, one per packet kind that carries data. Games and
// helper processes outside the client read and write the same bytes, so every offset and size
// is fixed (see the constants). toBytes() gives the whole record, zero-filled wherever a field
// has no meaning; fromBytes() reads a payload that holds at least the record's size, which the
// channel guarantees before a packet is handed on.

struct IpcHelloReq // kind 0
{
    static constexpr int kSize = 4;
    quint32 value = 0;
    QByteArray toBytes() const;
    static IpcHelloReq fromBytes(const char* data);
};

struct IpcOverlayRes // kind 1
{
    static constexpr int kSize = 8;
    bool failed = false;
    QByteArray toBytes() const;
    static IpcOverlayRes fromBytes(const char* data);
};

struct IpcCommandReq // kind 4
{
    static constexpr int kSize = 256;
    QByteArray command;
    QByteArray toBytes() const;
    static IpcCommandReq fromBytes(const char* data);
};

struct IpcAppTokenReq // kind 5
{
    static constexpr int kSize = 513;
    QString appKey;
    QString appSecret;
    bool renew = false;
    QByteArray toBytes() const;
    static IpcAppTokenReq fromBytes(const char* data);
};

struct IpcAppRefreshReq // kinds 6 and 15
{
    static constexpr int kSize = 1536;
    QString appKey;
    QString appSecret;
    QString refreshToken;
    QByteArray toBytes() const;
    static IpcAppRefreshReq fromBytes(const char* data);
};

// The token fields of kinds 7 and 16 hold 1024 bytes; a token keeps at most 1023 of them and
// its terminator.
struct IpcTokenSet
{
    static constexpr int kTokenField = 1024;
    QByteArray accessToken;
    QByteArray refreshToken;
    qint32 lifetime = 3599;
};

struct IpcAuthTokenRes // kind 7
{
    static constexpr int kSize = 2064;
    enum Family : qint32 { GameApplication = 1, MessengerApplication = 2 };
    bool failed = false;
    qint32 family = GameApplication;
    qint32 result = 0;
    IpcTokenSet tokens;
    QByteArray toBytes() const;
    static IpcAuthTokenRes fromBytes(const char* data);
};

struct IpcMessengerRefreshReq // kind 19
{
    static constexpr int kSize = 1024;
    QString refreshToken;
    QByteArray toBytes() const;
    static IpcMessengerRefreshReq fromBytes(const char* data);
};

struct IpcFriendAtReq // kind 20
{
    static constexpr int kSize = 4;
    qint32 position = 0;
    QByteArray toBytes() const;
    static IpcFriendAtReq fromBytes(const char* data);
};

struct IpcFriendInfoRes // kind 21
{
    static constexpr int kSize = 2576;
    static constexpr int kNicknameUnits = 256;
    static constexpr int kTextBytes = 2048;
    bool found = false;
    qint64 memberNo = 0;
    QString nickname;
    QByteArray text;
    QByteArray toBytes() const;
    static IpcFriendInfoRes fromBytes(const char* data);
};

struct IpcStartChatReq // kind 22
{
    static constexpr int kSize = 8;
    qint64 memberNo = 0;
    QByteArray toBytes() const;
    static IpcStartChatReq fromBytes(const char* data);
};

struct IpcStartChatRes // kind 23
{
    static constexpr int kSize = 8;
    bool failed = false;
    qint32 room = 0;
    QByteArray toBytes() const;
    static IpcStartChatRes fromBytes(const char* data);
};

struct IpcEndChatReq // kind 24
{
    static constexpr int kSize = 4;
    qint32 room = 0;
    QByteArray toBytes() const;
    static IpcEndChatReq fromBytes(const char* data);
};

struct IpcChatSendReq // kind 25
{
    static constexpr int kSize = 2052;
    static constexpr int kTextBytes = 2048;
    qint32 room = 0;
    QByteArray text; // 8-bit; each byte is one ISO 8859-1 character
    QByteArray toBytes() const;
    static IpcChatSendReq fromBytes(const char* data);
};

struct IpcChatMessage // kind 26
{
    static constexpr int kSize = 2064;
    static constexpr int kTextBytes = 2048;
    qint32 room = 0;
    qint64 senderMemberNo = 0;
    QString text;
    QByteArray toBytes() const;
    static IpcChatMessage fromBytes(const char* data);
};

struct IpcSysMsgP2P // kinds 45 and 46; passed through unread
{
    static constexpr int kSize = 2566;
    static constexpr int kIdBytes = 256;
    static constexpr int kMessageBytes = 2048;
    QByteArray senderId;
    quint16 senderLength = 0;
    QByteArray receiverId;
    quint16 receiverLength = 0;
    QByteArray message;
    quint16 messageLength = 0;
    QByteArray toBytes() const;
    static IpcSysMsgP2P fromBytes(const char* data);
    // As kind 46 sends it: ids cut to 256 bytes, the message to 2048 and its length lowered to
    // at most 2048.
    static IpcSysMsgP2P received(const QByteArray& senderId, const QByteArray& receiverId, const QByteArray& message,
                                 int messageLength);
};

struct IpcLobbyIdReq // kinds 30, 31, 32, 34, 36
{
    static constexpr int kSize = 4;
    quint32 lobby = 0;
    QByteArray toBytes() const;
    static IpcLobbyIdReq fromBytes(const char* data);
};

struct IpcGameServerSetReq // kind 35
{
    static constexpr int kSize = 12;
    quint32 lobby = 0;
    quint32 address = 0;
    quint32 port = 0;
    QByteArray toBytes() const;
    static IpcGameServerSetReq fromBytes(const char* data);
};

struct IpcLobbyDataSetReq // kind 38
{
    static constexpr int kSize = 260;
    quint32 lobby = 0;
    QByteArray key;
    QByteArray value;
    QByteArray toBytes() const;
    static IpcLobbyDataSetReq fromBytes(const char* data);
};

struct IpcLobbyDataKeyReq // kinds 39 and 41
{
    static constexpr int kSize = 132;
    quint32 lobby = 0;
    QByteArray key;
    QByteArray toBytes() const;
    static IpcLobbyDataKeyReq fromBytes(const char* data);
};

struct IpcLobbyFlagReq // kinds 43 and 44
{
    static constexpr int kSize = 8;
    quint32 lobby = 0;
    bool flag = false;
    QByteArray toBytes() const;
    static IpcLobbyFlagReq fromBytes(const char* data);
};

struct IpcLobbyResult // kind 27
{
    static constexpr int kSize = 196;
    QByteArray operation;
    qint32 code = 0;
    QByteArray message;
    QByteArray toBytes() const;
    static IpcLobbyResult fromBytes(const char* data);
};

struct IpcLobbyList // kind 29
{
    static constexpr int kSize = 13000;
    static constexpr int kMaxLobbies = 50;
    struct Entry
    {
        qint32 lobby = 0;
        QByteArray name;
    };
    QList<Entry> lobbies; // only the first kMaxLobbies are sent
    QByteArray toBytes() const;
    static IpcLobbyList fromBytes(const char* data);
};

struct IpcLobbyUserList // kind 33
{
    static constexpr int kSize = 13256;
    static constexpr int kMaxUsers = 50;
    struct Entry
    {
        qint64 memberNo = 0;
        QByteArray userId;
        bool ready = false;
    };
    QList<Entry> users; // only the first kMaxUsers are sent
    QByteArray toBytes() const;
    static IpcLobbyUserList fromBytes(const char* data);
};

struct IpcLobbyGameServer // kind 37
{
    static constexpr int kSize = 24;
    qint32 lobby = 0;
    QByteArray address;
    qint32 port = 0;
    QByteArray toBytes() const;
    static IpcLobbyGameServer fromBytes(const char* data);
};

struct IpcLobbyData // kind 40
{
    static constexpr int kSize = 392;
    qint32 code = 0;
    QByteArray message;
    qint32 lobby = 0;
    QByteArray key;
    QByteArray value;
    QByteArray toBytes() const; // lobby, key and value only with code 0
    static IpcLobbyData fromBytes(const char* data);
};

struct IpcLobbyInfo // kind 42
{
    static constexpr int kSize = 2608;
    static constexpr int kMaxPairs = 10;
    qint32 lobby = 0;
    qint64 captain = 0;
    bool started = false;
    qint32 maxUsers = 0;
    QByteArray address;
    qint32 port = 0;
    QList<QPair<QByteArray, QByteArray>> data; // only the first kMaxPairs are sent
    QByteArray toBytes() const;
    static IpcLobbyInfo fromBytes(const char* data);
};

struct IpcHelperTypeReq // kind 11
{
    static constexpr int kSize = 4;
    qint32 type = 2;
    QByteArray toBytes() const;
    static IpcHelperTypeReq fromBytes(const char* data);
};

struct IpcAccessTokenPush // kind 12; the token fills up to the whole field, unterminated
{
    static constexpr int kSize = 1024;
    QByteArray accessToken;
    QByteArray toBytes() const;
    static IpcAccessTokenPush fromBytes(const char* data);
};

struct IpcUserInfoRes // kind 14
{
    static constexpr int kSize = 1288;
    qint64 memberNo = 0;
    QByteArray userId;
    QByteArray jid;
    QByteArray toBytes() const;
    static IpcUserInfoRes fromBytes(const char* data);
};

struct IpcHelperTokenRes // kind 16
{
    static constexpr int kSize = 2060;
    bool failed = false;
    qint32 result = 0;
    IpcTokenSet tokens;
    QByteArray toBytes() const;
    static IpcHelperTokenRes fromBytes(const char* data);
};

struct IpcSessionRes // kind 17
{
    static constexpr int kSize = 1;
    QByteArray toBytes() const;
};

// Every record's size agrees with the channel's table of fixed sizes.
static_assert(IpcHelloReq::kSize == ipcPayloadSize(IPC_HELLO), "hello");
static_assert(IpcOverlayRes::kSize == ipcPayloadSize(IPC_OVERLAY_RESULT), "overlay");
static_assert(IpcCommandReq::kSize == ipcPayloadSize(IPC_COMMAND), "command");
static_assert(IpcAppTokenReq::kSize == ipcPayloadSize(IPC_APP_TOKEN_REQ), "app token");
static_assert(IpcAppRefreshReq::kSize == ipcPayloadSize(IPC_APP_REFRESH_REQ), "app refresh");
static_assert(IpcAppRefreshReq::kSize == ipcPayloadSize(IPC_HELPER_REFRESH_REQ), "helper refresh");
static_assert(IpcAuthTokenRes::kSize == ipcPayloadSize(IPC_AUTH_TOKEN_RES), "auth token");
static_assert(IpcMessengerRefreshReq::kSize == ipcPayloadSize(IPC_MESSENGER_REFRESH_REQ), "messenger refresh");
static_assert(IpcFriendAtReq::kSize == ipcPayloadSize(IPC_FRIEND_AT_REQ), "friend at");
static_assert(IpcFriendInfoRes::kSize == ipcPayloadSize(IPC_FRIEND_INFO_RES), "friend info");
static_assert(IpcStartChatReq::kSize == ipcPayloadSize(IPC_START_CHAT_REQ), "start chat");
static_assert(IpcStartChatRes::kSize == ipcPayloadSize(IPC_START_CHAT_RES), "start chat res");
static_assert(IpcEndChatReq::kSize == ipcPayloadSize(IPC_END_CHAT_REQ), "end chat");
static_assert(IpcChatSendReq::kSize == ipcPayloadSize(IPC_CHAT_SEND_REQ), "chat send");
static_assert(IpcChatMessage::kSize == ipcPayloadSize(IPC_CHAT_MESSAGE), "chat message");
static_assert(IpcSysMsgP2P::kSize == ipcPayloadSize(IPC_SYS_MSG_P2P_SEND), "p2p");
static_assert(IpcLobbyIdReq::kSize == ipcPayloadSize(IPC_LOBBY_JOIN_REQ), "lobby id");
static_assert(IpcGameServerSetReq::kSize == ipcPayloadSize(IPC_LOBBY_SET_GAME_SERVER_REQ), "game server set");
static_assert(IpcLobbyDataSetReq::kSize == ipcPayloadSize(IPC_LOBBY_DATA_SET_REQ), "lobby data set");
static_assert(IpcLobbyDataKeyReq::kSize == ipcPayloadSize(IPC_LOBBY_DATA_GET_REQ), "lobby data key");
static_assert(IpcLobbyFlagReq::kSize == ipcPayloadSize(IPC_LOBBY_READY_REQ), "lobby flag");
static_assert(IpcLobbyResult::kSize == ipcPayloadSize(IPC_LOBBY_RESULT), "lobby result");
static_assert(IpcLobbyList::kSize == ipcPayloadSize(IPC_LOBBY_LIST), "lobby list");
static_assert(IpcLobbyUserList::kSize == ipcPayloadSize(IPC_LOBBY_USER_LIST), "lobby users");
static_assert(IpcLobbyGameServer::kSize == ipcPayloadSize(IPC_LOBBY_GAME_SERVER), "lobby game server");
static_assert(IpcLobbyData::kSize == ipcPayloadSize(IPC_LOBBY_DATA), "lobby data");
static_assert(IpcLobbyInfo::kSize == ipcPayloadSize(IPC_LOBBY_INFO), "lobby info");
static_assert(IpcHelperTypeReq::kSize == ipcPayloadSize(IPC_HELPER_TYPE_REQ), "helper type");
static_assert(IpcAccessTokenPush::kSize == ipcPayloadSize(IPC_ACCESS_TOKEN_PUSH), "token push");
static_assert(IpcUserInfoRes::kSize == ipcPayloadSize(IPC_USER_INFO_RES), "user info");
static_assert(IpcHelperTokenRes::kSize == ipcPayloadSize(IPC_HELPER_TOKEN_RES), "helper token");
static_assert(IpcSessionRes::kSize == ipcPayloadSize(IPC_SESSION_RES), "session");
