#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The post a memo is about ("memo_data" of a memo).
struct PostInfo
{
    QString lastUpdateTime;  // "last_udt"
    QString lastTargetLink;  // "last_target_link"
    int userCount = 0;       // "user_cnt"
    QStringList userList;    // "user_list"
    int postNo = 0;          // "post_no"
    QString message;         // "msg"

    // Each member only when present; members of another JSON type read as 0 or empty.
    static PostInfo fromJson(const QJsonObject& data);
};
