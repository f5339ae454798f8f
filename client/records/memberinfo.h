#pragma once

#include <QJsonObject>
#include <QtGlobal>

#include <string>

namespace HvType {

// The signed-in member as the member API describes it. Texts are UTF-8.
struct MemberInfo
{
    std::string user_id;
    std::string nickname;
    qint64 member_no = 0;
    std::string jid;
    std::string profile_img;
    qint64 birth_dt = -1; // milliseconds since 1970-01-01 UTC; -1 when unknown
    bool person_verify = false;
    bool parent_verify = false;
    std::string country_cd;

    void clear();
    // Resets the record, then takes every member the object has.
    void parse(const QJsonObject& member);
};

} // namespace HvType
