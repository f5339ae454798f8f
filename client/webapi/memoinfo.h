#pragma once

#include "client/webapi/postinfo.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One memo of a page of the member's memos. Texts are the server's, shown as plain text.
struct MemoInfo
{
    qint64 memoNo = -1;            // "memo_sq", read as a 32-bit number
    QString departmentId;          // "dpt_id"
    int memoType = 0;              // "memo_type"
    std::optional<PostInfo> post;  // "memo_data"; none when the memo carries no post
    QString targetLink;            // "target_link"
    bool read = false;             // "read_yn": anything but "N" is read
    bool saved = false;            // "save_yn"
    bool deleted = false;          // "del_yn"
    QString sendTime;              // "send_dt", "yyyy-MM-dd HH:mm:ss"
    QString reservationTime;       // "resv_dt"
    int encryptType = 1;           // "encrypt_type"

    static MemoInfo fromJson(const QJsonObject& memo);
};
