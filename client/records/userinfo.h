#pragma once

#include "memberinfo.h"
#include "regionrestrict.h"

#include <QString>

#include <memory>
#include <string>

namespace HvType {

// The signed-in member: the member record, the sign-in provider and the region rules.
class UserInfo : public RegionRestrict
{
public:
    UserInfo() = default;

    // The record variant for a country: "KR" (any letter case) gets its own rules.
    static std::unique_ptr<UserInfo> create(const std::string& countryCode);

    std::string getUserId() const { return m_member.user_id; }
    std::string getNickname() const { return m_member.nickname; }
    std::string getJid() const { return m_member.jid; }
    std::string getProfileImage() const { return m_member.profile_img; }

    const MemberInfo& memberInfo() const { return m_member; }
    MemberInfo& memberInfo() { return m_member; }
    QString providerCode() const { return m_providerCode; }

    void setNickname(const std::string& nickname) { m_member.nickname = nickname; }
    void setProfileImage(const std::string& profileImage) { m_member.profile_img = profileImage; }

    // Fills the record from a member reply. With flat the member fields are "value" itself,
    // otherwise "value"."member". 0 on success, -1 for an unreadable reply or one without
    // "value", else the server's code.
    int parseMemberInfo(const std::string& reply, bool flat);

private:
    MemberInfo m_member;
    QString m_providerCode;
};

} // namespace HvType
