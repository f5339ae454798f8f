#include "postinfo.h"

#include <QJsonArray>

PostInfo PostInfo::fromJson(const QJsonObject& data)
{
    PostInfo post;
    if (data.contains("last_udt"))
        post.lastUpdateTime = data.value("last_udt").toString();
    if (data.contains("last_target_link"))
        post.lastTargetLink = data.value("last_target_link").toString();
    if (data.contains("user_cnt"))
        post.userCount = data.value("user_cnt").toInt();
    if (data.contains("user_list")) {
        for (const QJsonValue& user : data.value("user_list").toArray())
            post.userList << user.toString();
    }
    if (data.contains("post_no"))
        post.postNo = data.value("post_no").toInt();
    if (data.contains("msg"))
        post.message = data.value("msg").toString();
    return post;
}
