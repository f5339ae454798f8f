#include "client/core/singleinstance.h"
#include "client/core/startupvalues.h"
#include "client/core/webconstants.h"

#include <gtest/gtest.h>

TEST(StartupConstants, FixedValuesAreTheBareNames)
{
    EXPECT_TRUE(nameSuffix.isEmpty());
    EXPECT_EQ(registryRoot, "SOFTWARE\\HVZU");
    EXPECT_EQ(environmentName, "env_live");
    EXPECT_EQ(schemeName, "hvzu");
    EXPECT_EQ(SingleInstance::lockName(), "hvzu_mutex_very_unique_name");
}

TEST(StartupConstants, MemberPropertiesAreACompactArrayInTheirOrder)
{
    EXPECT_EQ(Web::memberProperties(),
              "[\"member_no\",\"nickname\",\"user_id\",\"reg_dt\",\"birth_dt\",\"jid\",\"profile_img\","
              "\"email_verify_yn\",\"person_verify_yn\",\"parent_verify_yn\",\"country_cd\",\"language_cd\","
              "\"withdraw_requet_dt\"]");
}
