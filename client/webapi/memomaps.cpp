#include "memomaps.h"

#include "client/core/hvtypejson.h"

#include <QJsonArray>

void addMemoFromJson(MemoMap& memos, const QJsonObject& memo)
{
    const MemoInfo info = MemoInfo::fromJson(memo);
    memos.insert(info.memoNo, info);
}

int parseMemoList(MemoMap& memos, const QString& reply)
{
    QJsonObject root;
    if (!HvType::parseReplyObject(reply.toUtf8(), &root) || !root.contains("result"))
        return -1;
    const int code = HvType::jsonInt(root.value("result"));
    if (code != 0)
        return code;
    memos.clear();
    const int length = root.value("len").toInt();
    if (!root.value("value").isArray())
        return -1;
    for (const QJsonValue& memo : root.value("value").toArray())
        addMemoFromJson(memos, memo.toObject());
    return length;
}

void clearOwnedInt64Map(MemoMap& memos)
{
    memos.clear();
}

void addFriendRequest(FriendRequestMap& requests, const QString& senderId, const QString& nickname, qint64 time)
{
    requests.insert(senderId, FriendRequest{senderId, nickname, time, false});
}

void removeFriendRequest(FriendRequestMap& requests, const QString& senderId)
{
    requests.remove(senderId);
}

void clearOwnedStringMap(FriendRequestMap& requests)
{
    requests.clear();
}
