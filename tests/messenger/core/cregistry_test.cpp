// One open key of the per-user registry.
#include "messenger/core/cregistry.h"
#include "messengertestenv.h"

#include <gtest/gtest.h>

namespace {

class CRegistryTest : public ::testing::Test
{
protected:
    quarn::test::MessengerTestEnv env{false};
};

TEST_F(CRegistryTest, OneKeyAtATime)
{
    CRegistry registry;
    EXPECT_FALSE(registry.openKey(HKEY_CURRENT_USER, QString("Software\\Missing")));
    ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, QString("Software\\Halvorine\\Tirn7")));
    EXPECT_FALSE(registry.openKey(HKEY_CURRENT_USER, QString("Software\\Halvorine\\Tirn7"))) << "a key is held";
    EXPECT_TRUE(registry.closeKey());
    EXPECT_FALSE(registry.closeKey()) << "nothing held";
    EXPECT_TRUE(registry.openKey(HKEY_CURRENT_USER, L"Software\\Halvorine\\Tirn7"));
}

TEST_F(CRegistryTest, TextLimits)
{
    CRegistry registry;
    EXPECT_FALSE(registry.createKey(HKEY_CURRENT_USER, QString(260, 'k'))) << "sub key of 260 characters";
    ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, QString("Software\\Limits")));
    const struct
    {
        const char* name;
        QString value;
        bool stored;
    } cases[] = {
        {"200 characters", QString(200, 'v'), true},
        {"259 characters", QString(259, 'v'), true},
        {"260 characters", QString(260, 'v'), false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry.setStringValue(QString("value"), c.value), c.stored) << c.name;
        QString read;
        if (c.stored) {
            ASSERT_TRUE(registry.queryStringValue("value", &read)) << c.name;
            EXPECT_EQ(read, c.value) << c.name;
        }
    }
    EXPECT_FALSE(registry.queryStringValue(QString(260, 'n'), nullptr));
    DWORD number = 0;
    EXPECT_TRUE(registry.setDwordValue(L"count", 7));
    EXPECT_TRUE(registry.queryDwordValue(L"count", &number));
    EXPECT_EQ(number, 7u);
    EXPECT_TRUE(registry.deleteValue(L"count"));
    EXPECT_FALSE(registry.queryDwordValue(L"count", &number));
}

} // namespace
