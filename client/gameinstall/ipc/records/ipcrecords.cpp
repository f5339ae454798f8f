#include "ipcrecords.h"

#include "ipcbytes.h"

namespace {

using B = IpcBytes;

QByteArray zeroRecord(int size)
{
    return QByteArray(size, '\0');
}

QString utf8At(const char* data, int offset, int size)
{
    return QString::fromUtf8(B::textAt(data, offset, size));
}

// A token copied into its 1024-byte field: at most 1023 bytes and the terminator.
void putTokens(QByteArray& record, int offset, const IpcTokenSet& tokens)
{
    B::putText(record, offset, IpcTokenSet::kTokenField, tokens.accessToken);
    B::putText(record, offset + IpcTokenSet::kTokenField, IpcTokenSet::kTokenField, tokens.refreshToken);
    B::putInt32(record, offset + 2 * IpcTokenSet::kTokenField, tokens.lifetime);
}

IpcTokenSet tokensAt(const char* data, int offset)
{
    IpcTokenSet tokens;
    tokens.accessToken = B::textAt(data, offset, IpcTokenSet::kTokenField);
    tokens.refreshToken = B::textAt(data, offset + IpcTokenSet::kTokenField, IpcTokenSet::kTokenField);
    tokens.lifetime = B::int32At(data, offset + 2 * IpcTokenSet::kTokenField);
    return tokens;
}

} // namespace

QByteArray IpcHelloReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt32(record, 0, value);
    return record;
}

IpcHelloReq IpcHelloReq::fromBytes(const char* data)
{
    return IpcHelloReq{B::uint32At(data, 0)};
}

QByteArray IpcOverlayRes::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt8(record, 0, failed ? 1 : 0);
    B::putInt32(record, 4, failed ? 1 : 0);
    return record;
}

IpcOverlayRes IpcOverlayRes::fromBytes(const char* data)
{
    return IpcOverlayRes{B::uint8At(data, 0) != 0};
}

QByteArray IpcCommandReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putText(record, 0, kSize, command, false);
    return record;
}

IpcCommandReq IpcCommandReq::fromBytes(const char* data)
{
    return IpcCommandReq{B::textAt(data, 0, kSize)};
}

QByteArray IpcAppTokenReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putText(record, 0, 256, appKey.toUtf8(), false);
    B::putText(record, 256, 256, appSecret.toUtf8(), false);
    B::putUInt8(record, 512, renew ? 1 : 0);
    return record;
}

IpcAppTokenReq IpcAppTokenReq::fromBytes(const char* data)
{
    return IpcAppTokenReq{utf8At(data, 0, 256), utf8At(data, 256, 256), B::uint8At(data, 512) != 0};
}

QByteArray IpcAppRefreshReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putText(record, 0, 256, appKey.toUtf8(), false);
    B::putText(record, 256, 256, appSecret.toUtf8(), false);
    B::putText(record, 512, 1024, refreshToken.toUtf8(), false);
    return record;
}

IpcAppRefreshReq IpcAppRefreshReq::fromBytes(const char* data)
{
    return IpcAppRefreshReq{utf8At(data, 0, 256), utf8At(data, 256, 256), utf8At(data, 512, 1024)};
}

QByteArray IpcAuthTokenRes::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt8(record, 0, failed ? 1 : 0);
    B::putInt32(record, 4, family);
    B::putInt32(record, 8, result);
    // Only status, family and result mean something in a failure.
    if (!failed)
        putTokens(record, 12, tokens);
    return record;
}

IpcAuthTokenRes IpcAuthTokenRes::fromBytes(const char* data)
{
    IpcAuthTokenRes res;
    res.failed = B::uint8At(data, 0) != 0;
    res.family = B::int32At(data, 4);
    res.result = B::int32At(data, 8);
    res.tokens = tokensAt(data, 12);
    return res;
}

QByteArray IpcMessengerRefreshReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putText(record, 0, kSize, refreshToken.toUtf8(), false);
    return record;
}

IpcMessengerRefreshReq IpcMessengerRefreshReq::fromBytes(const char* data)
{
    return IpcMessengerRefreshReq{utf8At(data, 0, kSize)};
}

QByteArray IpcFriendAtReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, position);
    return record;
}

IpcFriendAtReq IpcFriendAtReq::fromBytes(const char* data)
{
    return IpcFriendAtReq{B::int32At(data, 0)};
}

QByteArray IpcFriendInfoRes::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt8(record, 0, found ? 0 : 1);
    if (!found)
        return record;
    B::putInt64(record, 8, memberNo);
    B::putWideText(record, 16, kNicknameUnits, nickname);
    B::putText(record, 528, kTextBytes, B::utf8Prefix(QString::fromUtf8(text), kTextBytes), false);
    return record;
}

IpcFriendInfoRes IpcFriendInfoRes::fromBytes(const char* data)
{
    IpcFriendInfoRes res;
    res.found = B::uint8At(data, 0) == 0;
    res.memberNo = B::int64At(data, 8);
    res.nickname = B::wideTextAt(data, 16, kNicknameUnits);
    res.text = B::textAt(data, 528, kTextBytes);
    return res;
}

QByteArray IpcStartChatReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt64(record, 0, memberNo);
    return record;
}

IpcStartChatReq IpcStartChatReq::fromBytes(const char* data)
{
    return IpcStartChatReq{B::int64At(data, 0)};
}

QByteArray IpcStartChatRes::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt8(record, 0, failed ? 1 : 0);
    if (!failed)
        B::putInt32(record, 4, room);
    return record;
}

IpcStartChatRes IpcStartChatRes::fromBytes(const char* data)
{
    return IpcStartChatRes{B::uint8At(data, 0) != 0, B::int32At(data, 4)};
}

QByteArray IpcEndChatReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, room);
    return record;
}

IpcEndChatReq IpcEndChatReq::fromBytes(const char* data)
{
    return IpcEndChatReq{B::int32At(data, 0)};
}

QByteArray IpcChatSendReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, room);
    B::putText(record, 4, kTextBytes, text, false);
    return record;
}

IpcChatSendReq IpcChatSendReq::fromBytes(const char* data)
{
    return IpcChatSendReq{B::int32At(data, 0), B::textAt(data, 4, kTextBytes)};
}

QByteArray IpcChatMessage::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, room);
    B::putInt64(record, 8, senderMemberNo);
    B::putText(record, 16, kTextBytes, B::utf8Prefix(text, kTextBytes), false);
    return record;
}

IpcChatMessage IpcChatMessage::fromBytes(const char* data)
{
    return IpcChatMessage{B::int32At(data, 0), B::int64At(data, 8), utf8At(data, 16, kTextBytes)};
}

QByteArray IpcSysMsgP2P::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putBytes(record, 0, kIdBytes, senderId);
    B::putUInt16(record, 256, senderLength);
    B::putBytes(record, 258, kIdBytes, receiverId);
    B::putUInt16(record, 514, receiverLength);
    B::putBytes(record, 516, kMessageBytes, message);
    B::putUInt16(record, 2564, messageLength);
    return record;
}

IpcSysMsgP2P IpcSysMsgP2P::fromBytes(const char* data)
{
    IpcSysMsgP2P msg;
    msg.senderId = QByteArray(data, kIdBytes);
    msg.senderLength = B::uint16At(data, 256);
    msg.receiverId = QByteArray(data + 258, kIdBytes);
    msg.receiverLength = B::uint16At(data, 514);
    msg.message = QByteArray(data + 516, kMessageBytes);
    msg.messageLength = B::uint16At(data, 2564);
    return msg;
}

IpcSysMsgP2P IpcSysMsgP2P::received(const QByteArray& senderId, const QByteArray& receiverId,
                                    const QByteArray& message, int messageLength)
{
    IpcSysMsgP2P msg;
    msg.senderId = senderId.left(kIdBytes);
    msg.senderLength = static_cast<quint16>(qBound(0, senderId.size(), 0xFFFF));
    msg.receiverId = receiverId.left(kIdBytes);
    msg.receiverLength = static_cast<quint16>(qBound(0, receiverId.size(), 0xFFFF));
    msg.message = message.left(kMessageBytes);
    msg.messageLength = static_cast<quint16>(qBound(0, messageLength, kMessageBytes));
    return msg;
}

QByteArray IpcLobbyIdReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt32(record, 0, lobby);
    return record;
}

IpcLobbyIdReq IpcLobbyIdReq::fromBytes(const char* data)
{
    return IpcLobbyIdReq{B::uint32At(data, 0)};
}

QByteArray IpcGameServerSetReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt32(record, 0, lobby);
    B::putUInt32(record, 4, address);
    B::putUInt32(record, 8, port);
    return record;
}

IpcGameServerSetReq IpcGameServerSetReq::fromBytes(const char* data)
{
    return IpcGameServerSetReq{B::uint32At(data, 0), B::uint32At(data, 4), B::uint32At(data, 8)};
}

QByteArray IpcLobbyDataSetReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt32(record, 0, lobby);
    B::putText(record, 4, 128, key, false);
    B::putText(record, 132, 128, value, false);
    return record;
}

IpcLobbyDataSetReq IpcLobbyDataSetReq::fromBytes(const char* data)
{
    return IpcLobbyDataSetReq{B::uint32At(data, 0), B::textAt(data, 4, 128), B::textAt(data, 132, 128)};
}

QByteArray IpcLobbyDataKeyReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt32(record, 0, lobby);
    B::putText(record, 4, 128, key, false);
    return record;
}

IpcLobbyDataKeyReq IpcLobbyDataKeyReq::fromBytes(const char* data)
{
    return IpcLobbyDataKeyReq{B::uint32At(data, 0), B::textAt(data, 4, 128)};
}

QByteArray IpcLobbyFlagReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt32(record, 0, lobby);
    B::putUInt8(record, 4, flag ? 1 : 0);
    return record;
}

IpcLobbyFlagReq IpcLobbyFlagReq::fromBytes(const char* data)
{
    return IpcLobbyFlagReq{B::uint32At(data, 0), B::uint8At(data, 4) != 0};
}

QByteArray IpcLobbyResult::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putText(record, 0, 64, operation, false);
    B::putInt32(record, 64, code);
    B::putText(record, 68, 128, message, false);
    return record;
}

IpcLobbyResult IpcLobbyResult::fromBytes(const char* data)
{
    return IpcLobbyResult{B::textAt(data, 0, 64), B::int32At(data, 64), B::textAt(data, 68, 128)};
}

QByteArray IpcLobbyList::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    const int count = qMin(lobbies.size(), kMaxLobbies);
    for (int i = 0; i < count; ++i) {
        B::putInt32(record, i * 4, lobbies.at(i).lobby);
        B::putText(record, 200 + i * 256, 256, lobbies.at(i).name, false);
    }
    return record;
}

IpcLobbyList IpcLobbyList::fromBytes(const char* data)
{
    IpcLobbyList list;
    for (int i = 0; i < kMaxLobbies; ++i) {
        const Entry entry{B::int32At(data, i * 4), B::textAt(data, 200 + i * 256, 256)};
        if (entry.lobby != 0 || !entry.name.isEmpty())
            list.lobbies.append(entry);
    }
    return list;
}

QByteArray IpcLobbyUserList::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    const int count = qMin(users.size(), kMaxUsers);
    for (int i = 0; i < count; ++i) {
        B::putInt64(record, i * 8, users.at(i).memberNo);
        B::putText(record, 400 + i * 256, 256, users.at(i).userId, false);
        B::putUInt8(record, 13200 + i, users.at(i).ready ? 1 : 0);
    }
    return record;
}

IpcLobbyUserList IpcLobbyUserList::fromBytes(const char* data)
{
    IpcLobbyUserList list;
    for (int i = 0; i < kMaxUsers; ++i) {
        const Entry entry{B::int64At(data, i * 8), B::textAt(data, 400 + i * 256, 256), B::uint8At(data, 13200 + i) != 0};
        if (entry.memberNo != 0 || !entry.userId.isEmpty())
            list.users.append(entry);
    }
    return list;
}

QByteArray IpcLobbyGameServer::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, lobby);
    B::putText(record, 4, 16, address, false);
    B::putInt32(record, 20, port);
    return record;
}

IpcLobbyGameServer IpcLobbyGameServer::fromBytes(const char* data)
{
    return IpcLobbyGameServer{B::int32At(data, 0), B::textAt(data, 4, 16), B::int32At(data, 20)};
}

QByteArray IpcLobbyData::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, code);
    B::putText(record, 4, 128, message, false);
    if (code == 0) {
        B::putInt32(record, 132, lobby);
        B::putText(record, 136, 128, key, false);
        B::putText(record, 264, 128, value, false);
    }
    return record;
}

IpcLobbyData IpcLobbyData::fromBytes(const char* data)
{
    return IpcLobbyData{B::int32At(data, 0), B::textAt(data, 4, 128), B::int32At(data, 132), B::textAt(data, 136, 128),
                        B::textAt(data, 264, 128)};
}

QByteArray IpcLobbyInfo::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, lobby);
    B::putInt64(record, 8, captain);
    B::putUInt8(record, 16, started ? 1 : 0);
    B::putInt32(record, 20, maxUsers);
    B::putText(record, 24, 16, address, false);
    B::putInt32(record, 40, port);
    const int count = qMin(data.size(), kMaxPairs);
    for (int i = 0; i < count; ++i) {
        B::putText(record, 44 + i * 128, 128, data.at(i).first, false);
        B::putText(record, 1324 + i * 128, 128, data.at(i).second, false);
    }
    return record;
}

IpcLobbyInfo IpcLobbyInfo::fromBytes(const char* bytes)
{
    IpcLobbyInfo info;
    info.lobby = B::int32At(bytes, 0);
    info.captain = B::int64At(bytes, 8);
    info.started = B::uint8At(bytes, 16) != 0;
    info.maxUsers = B::int32At(bytes, 20);
    info.address = B::textAt(bytes, 24, 16);
    info.port = B::int32At(bytes, 40);
    for (int i = 0; i < kMaxPairs; ++i) {
        const QByteArray key = B::textAt(bytes, 44 + i * 128, 128);
        const QByteArray value = B::textAt(bytes, 1324 + i * 128, 128);
        if (!key.isEmpty() || !value.isEmpty())
            info.data.append({key, value});
    }
    return info;
}

QByteArray IpcHelperTypeReq::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt32(record, 0, type);
    return record;
}

IpcHelperTypeReq IpcHelperTypeReq::fromBytes(const char* data)
{
    return IpcHelperTypeReq{B::int32At(data, 0)};
}

QByteArray IpcAccessTokenPush::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putText(record, 0, kSize, accessToken, false);
    return record;
}

IpcAccessTokenPush IpcAccessTokenPush::fromBytes(const char* data)
{
    return IpcAccessTokenPush{B::textAt(data, 0, kSize)};
}

QByteArray IpcUserInfoRes::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putInt64(record, 0, memberNo);
    B::putText(record, 8, 256, userId, false);
    B::putText(record, 264, 1024, jid, false);
    return record;
}

IpcUserInfoRes IpcUserInfoRes::fromBytes(const char* data)
{
    return IpcUserInfoRes{B::int64At(data, 0), B::textAt(data, 8, 256), B::textAt(data, 264, 1024)};
}

QByteArray IpcHelperTokenRes::toBytes() const
{
    QByteArray record = zeroRecord(kSize);
    B::putUInt8(record, 0, failed ? 1 : 0);
    B::putInt32(record, 4, result);
    if (!failed)
        putTokens(record, 8, tokens);
    return record;
}

IpcHelperTokenRes IpcHelperTokenRes::fromBytes(const char* data)
{
    IpcHelperTokenRes res;
    res.failed = B::uint8At(data, 0) != 0;
    res.result = B::int32At(data, 4);
    res.tokens = tokensAt(data, 8);
    return res;
}

QByteArray IpcSessionRes::toBytes() const
{
    return QByteArray(1, '\1');
}
