// One open key of the per-user registry.
#include "messenger/core/cregistry.h"
#include "messengertestenv.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST_F(CRegistryTest, MultiStringsKeepTheirBytesAndEveryValueReadsRaw)
{
    CRegistry registry;
    DWORD size = 64;
    char room[64] = {};
    EXPECT_FALSE(registry.setMultiStringValue(L"list", "a", 1)) << "no key held";
    ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, QString("Software\\Raw")));
    // Two texts of UTF-16, each ended by a NUL, and the NUL that ends the list.
    const char list[] = {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0};
    ASSERT_TRUE(registry.setMultiStringValue(L"list", list, int(sizeof list)));
    EXPECT_FALSE(registry.setMultiStringValue(nullptr, list, 2));
    ASSERT_TRUE(registry.setStringValue(L"text", L"hi"));
    ASSERT_TRUE(registry.setDwordValue(L"count", 0x01020304));
    const struct
    {
        const wchar_t* name;
        QByteArray bytes;
    } cases[] = {
        {L"list", QByteArray(list, int(sizeof list))},
        {L"text", QByteArray("h\0i\0", 4)},
        {L"count", QByteArray("\x04\x03\x02\x01", 4)},
    };
    for (const auto& c : cases) {
        size = sizeof room;
        ASSERT_TRUE(registry.queryValue(c.name, room, &size)) << QString::fromWCharArray(c.name).toStdString();
        EXPECT_EQ(QByteArray(room, int(size)), c.bytes) << QString::fromWCharArray(c.name).toStdString();
    }
    size = 3;
    std::memset(room, 'x', sizeof room);
    EXPECT_FALSE(registry.queryValue(L"list", room, &size)) << "a value larger than the room";
    EXPECT_EQ(size, 3u) << "a failed read changes nothing";
    EXPECT_EQ(room[0], 'x');
    EXPECT_FALSE(registry.queryValue(L"missing", room, &size));
    EXPECT_FALSE(registry.queryValue(L"list", nullptr, &size));
    // The value survives another object reading the shared file.
    CRegistry other;
    ASSERT_TRUE(other.openKey(HKEY_CURRENT_USER, QString("Software\\Raw")));
    size = sizeof room;
    ASSERT_TRUE(other.queryValue(L"list", room, &size));
    EXPECT_EQ(size, DWORD(sizeof list));
}

} // namespace
