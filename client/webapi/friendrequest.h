#pragma once

#include <QString>

// A friend request waiting for the member's answer.
struct FriendRequest
{
    QString senderId;   // the requester's member key
    QString nickname;
    qint64 time = 0;    // milliseconds since 1970-01-01 UTC
    bool read = false;
};
