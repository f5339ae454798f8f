#pragma once

#include "client/webapi/friendrequest.h"
#include "client/webapi/memoinfo.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

// The memo store's maps hold their records by value: replacing or removing an entry releases
// the record it held, posts included.
using MemoMap = QMap<qint64, MemoInfo>;
using FriendRequestMap = QMap<QString, FriendRequest>;

// Stores the memo of a reply object under its memo number, replacing an earlier one.
void addMemoFromJson(MemoMap& memos, const QJsonObject& memo);
// Fills the map from a page reply and returns its "len". A reply that is no JSON object or
// names no result gives -1 and a refusal its code, the map unchanged in both cases; a
// success empties the map first, and then without an array "value" gives -1.
int parseMemoList(MemoMap& memos, const QString& reply);
void clearOwnedInt64Map(MemoMap& memos);

void addFriendRequest(FriendRequestMap& requests, const QString& senderId, const QString& nickname, qint64 time);
void removeFriendRequest(FriendRequestMap& requests, const QString& senderId);
void clearOwnedStringMap(FriendRequestMap& requests);
