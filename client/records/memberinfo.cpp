#include "memberinfo.h"

#include "client/core/hvtypejson.h"

namespace HvType {

namespace {

bool isYes(const QJsonValue& value)
{
    return value.toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

} // namespace

void MemberInfo::clear()
{
    *this = MemberInfo();
}

void MemberInfo::parse(const QJsonObject& member)
{
    clear();
    if (member.contains("member_no"))
        member_no = static_cast<qint64>(jsonUInt64(member.value("member_no")));
    if (member.contains("user_id"))
        user_id = jsonUtf8(member.value("user_id"));
    if (member.contains("nickname"))
        nickname = jsonUtf8(member.value("nickname"));
    if (member.contains("jid"))
        jid = jsonUtf8(member.value("jid"));
    if (member.contains("profile_img"))
        profile_img = jsonUtf8(member.value("profile_img"));
    if (member.contains("birth_dt"))
        birth_dt = jsonInt64(member.value("birth_dt"));
    if (member.contains("person_verify_yn"))
        person_verify = isYes(member.value("person_verify_yn"));
    if (member.contains("parent_verify_yn"))
        parent_verify = isYes(member.value("parent_verify_yn"));
    if (member.contains("country_cd"))
        country_cd = jsonUtf8(member.value("country_cd"));
}

} // namespace HvType
