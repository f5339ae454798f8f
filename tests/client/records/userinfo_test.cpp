#include "client/records/userinfo.h"
#include "client/records/userkr.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using HvType::UserInfo;
using HvType::UserKr;

qint64 localMidnightMs(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0)).toMSecsSinceEpoch();
}

TEST(UserInfoTest, CountryCodeChoosesTheRecordVariant)
{
    struct Case { const char* name; const char* country; bool kr; };
    const Case cases[] = {
        {"KR gets the variant", "KR", true},
        {"kr in lower case gets the variant", "kr", true},
        {"another country keeps the base rules", "US", false},
        {"an empty country keeps the base rules", "", false},
        {"KOR is not KR", "KOR", false},
    };
    for (const Case& c : cases) {
        const auto user = UserInfo::create(c.country);
        EXPECT_EQ(dynamic_cast<UserKr*>(user.get()) != nullptr, c.kr) << c.name;
    }
}

TEST(UserInfoTest, OtherCountriesPassEveryCheck)
{
    UserInfo user;
    user.memberInfo().birth_dt = QDateTime::currentMSecsSinceEpoch(); // born today
    user.memberInfo().person_verify = false;
    user.memberInfo().parent_verify = false;
    const HvType::RegionRestrict& rules = user;
    EXPECT_TRUE(rules.isAgeAtLeast(99));
    EXPECT_TRUE(rules.isAllowed());
    EXPECT_FALSE(rules.needsParentalConsent());
    EXPECT_FALSE(rules.needsPersonalVerification());
}

TEST(UserKrTest, AgeAndConsentFollowTheBirthDate)
{
    struct Case {
        const char* name;
        qint64 birthMs;
        bool parentVerify;
        QDate today;
        int years;
        bool oldEnough;
        bool needsConsent;
    };
    const qint64 leapBirth = localMidnightMs(2000, 2, 29);
    const qint64 plainBirth = localMidnightMs(2005, 6, 15);
    const Case cases[] = {
        {"born 29 Feb 2000 is 18 on 28 Feb 2018", leapBirth, false, QDate(2018, 2, 28), 18, true, false},
        {"born 29 Feb 2000 is not 18 on 27 Feb 2018", leapBirth, false, QDate(2018, 2, 27), 18, false, true},
        {"the birthday itself counts", plainBirth, false, QDate(2020, 6, 15), 15, true, true},
        {"the day before the birthday does not", plainBirth, false, QDate(2020, 6, 14), 15, false, true},
        {"a minor with parental consent needs none", plainBirth, true, QDate(2020, 6, 15), 12, true, false},
        {"an adult needs no consent", plainBirth, false, QDate(2023, 6, 15), 18, true, false},
        {"unknown birth time counts as 1970", -1, false, QDate(2000, 1, 1), 19, true, false},
    };
    for (const Case& c : cases) {
        UserKr user;
        user.memberInfo().birth_dt = c.birthMs;
        user.memberInfo().parent_verify = c.parentVerify;
        EXPECT_EQ(user.isAgeAtLeastOn(c.years, c.today), c.oldEnough) << c.name;
        EXPECT_EQ(user.needsParentalConsentOn(c.today), c.needsConsent) << c.name;
    }
}

TEST(UserKrTest, AlwaysAsksForPersonalVerificationThroughTheBase)
{
    UserKr kr;
    kr.memberInfo().birth_dt = localMidnightMs(1980, 1, 1);
    const HvType::RegionRestrict& rules = kr;
    EXPECT_TRUE(rules.needsPersonalVerification());
    EXPECT_TRUE(rules.isAllowed());
    EXPECT_TRUE(rules.isAgeAtLeast(18));
    EXPECT_FALSE(rules.needsParentalConsent());
}

const char* kMemberReply = R"({"result":"0","value":{"provider_cd":"google","member":{
    "member_no":"4294967301","user_id":"kim","nickname":"\uae40\uc528","jid":"4294967301@talk.example",
    "profile_img":"http://img.example/p.png","birth_dt":"946684800000","person_verify_yn":"y",
    "parent_verify_yn":"N","country_cd":"KR"}}})";

TEST(UserInfoTest, ParsesTheNestedMemberOfTheSignInReply)
{
    UserInfo user;
    ASSERT_EQ(user.parseMemberInfo(kMemberReply, false), 0);
    const HvType::MemberInfo& m = user.memberInfo();
    EXPECT_EQ(m.member_no, 4294967301LL);
    EXPECT_EQ(m.user_id, "kim");
    EXPECT_EQ(m.nickname, "\xea\xb9\x80\xec\x94\xa8");
    EXPECT_EQ(m.jid, "4294967301@talk.example");
    EXPECT_EQ(m.birth_dt, 946684800000LL);
    EXPECT_TRUE(m.person_verify);
    EXPECT_FALSE(m.parent_verify);
    EXPECT_EQ(m.country_cd, "KR");
    EXPECT_EQ(user.providerCode(), "google");
}

TEST(UserInfoTest, MemberReplyOutcomes)
{
    struct Case { const char* name; const char* reply; bool flat; int code; const char* userId; qint64 birth; };
    const Case cases[] = {
        {"not JSON", "Host api not found", false, -1, "old", 5},
        {"no result", R"({"value":{}})", false, -1, "old", 5},
        {"server refusal as text", R"({"result":"1001","value":{}})", false, 1001, "old", 5},
        {"server refusal as number", R"({"result":1001})", false, 1001, "old", 5},
        {"success without value", R"({"result":0})", false, -1, "old", 5},
        {"nested form without member keeps the record", R"({"result":0,"value":{}})", false, 0, "old", 5},
        {"flat form without member fields resets the record", R"({"result":0,"value":{}})", true, 0, "", -1},
        {"flat form reads value itself", R"({"result":0,"value":{"user_id":"lee","birth_dt":7}})", true, 0, "lee", 7},
    };
    for (const Case& c : cases) {
        UserInfo user;
        user.memberInfo().user_id = "old";
        user.memberInfo().birth_dt = 5;
        EXPECT_EQ(user.parseMemberInfo(c.reply, c.flat), c.code) << c.name;
        EXPECT_EQ(user.getUserId(), c.userId) << c.name;
        EXPECT_EQ(user.memberInfo().birth_dt, c.birth) << c.name;
    }
}

} // namespace
