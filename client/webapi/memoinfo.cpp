#include "memoinfo.h"

namespace {

bool yesUnlessN(const QJsonValue& value)
{
    return value.toString().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
}

} // namespace

MemoInfo MemoInfo::fromJson(const QJsonObject& memo)
{
    MemoInfo info;
    if (memo.contains("memo_sq"))
        info.memoNo = memo.value("memo_sq").toInt();
    if (memo.contains("dpt_id"))
        info.departmentId = memo.value("dpt_id").toString();
    if (memo.contains("memo_type"))
        info.memoType = memo.value("memo_type").toInt();
    if (memo.contains("memo_data"))
        info.post = PostInfo::fromJson(memo.value("memo_data").toObject());
    if (memo.contains("target_link"))
        info.targetLink = memo.value("target_link").toString();
    if (memo.contains("read_yn"))
        info.read = yesUnlessN(memo.value("read_yn"));
    if (memo.contains("save_yn"))
        info.saved = yesUnlessN(memo.value("save_yn"));
    if (memo.contains("del_yn"))
        info.deleted = yesUnlessN(memo.value("del_yn"));
    if (memo.contains("send_dt"))
        info.sendTime = memo.value("send_dt").toString();
    if (memo.contains("resv_dt"))
        info.reservationTime = memo.value("resv_dt").toString();
    if (memo.contains("encrypt_type"))
        info.encryptType = memo.value("encrypt_type").toInt();
    return info;
}
