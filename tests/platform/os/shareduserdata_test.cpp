#include "platform/os/shareduserdata.h"

#include "platform/os/sharedmemory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

using quarn::os::SharedMemory;

class SharedUserDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        name = QStringLiteral("/quarn-test-sud-%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QUuid::createUuid().toString(QUuid::Id128));
        ASSERT_TRUE(block.create(name));
        reader = std::make_unique<SharedMemory>(name, SharedUserData::kSize);
        ASSERT_TRUE(reader->isValid());
        ASSERT_FALSE(reader->isCreator());
    }

    // What another process sees, through its own mapping.
    const unsigned char* seen() const { return static_cast<const unsigned char*>(reader->data()); }
    std::string text8(std::size_t offset) const
    {
        return std::string(reinterpret_cast<const char*>(seen() + offset),
                           strnlen(reinterpret_cast<const char*>(seen() + offset), SharedUserData::kTextFieldBytes));
    }
    QString nickname() const
    {
        QString text;
        for (std::size_t i = 0; i < SharedUserData::kNicknameUnits; ++i) {
            const quint16 unit = qFromLittleEndian<quint16>(seen() + SharedUserData::kNicknameOffset + 2 * i);
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        return text;
    }
    qint32 int32At(std::size_t offset) const { return qFromLittleEndian<qint32>(seen() + offset); }

    static SharedMember member(const std::string& nick)
    {
        SharedMember m;
        m.userId = "kim";
        m.jid = "42@talk.example";
        m.nickname = nick;
        m.memberNo = 42;
        m.birthMs = QDateTime(QDate(1990, 3, 7), QTime(12, 0)).toMSecsSinceEpoch();
        return m;
    }

    QString name;
    SharedUserData block;
    std::unique_ptr<SharedMemory> reader;
};

TEST_F(SharedUserDataTest, IsCreatedForTheOwnerOnlyAndZeroFilled)
{
    struct stat info{};
    ASSERT_EQ(::stat(("/dev/shm" + name).toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (std::size_t i = 0; i < SharedUserData::kSize; ++i)
        ASSERT_EQ(seen()[i], 0) << "byte " << i;
}

TEST_F(SharedUserDataTest, StartsWithTheEnvironmentCodeAndNoMember)
{
    block.initialise(3);
    EXPECT_EQ(int32At(SharedUserData::kEnvironmentOffset), 3);
    EXPECT_EQ(seen()[SharedUserData::kValidOffset], 0);
    EXPECT_EQ(int32At(SharedUserData::kFriendCountOffset), 0);
    EXPECT_EQ(block.environmentCode(), 3);
}

TEST_F(SharedUserDataTest, PublishesTheMemberAtTheFixedOffsets)
{
    block.initialise(4);
    SharedMember m = member("\xea\xb9\x80 Kim");
    m.memberNo = (qint64(1) << 32) + 7;
    block.writeMember(m);

    EXPECT_EQ(seen()[SharedUserData::kValidOffset], 1);
    EXPECT_EQ(text8(SharedUserData::kUserIdOffset), "kim");
    EXPECT_EQ(text8(SharedUserData::kJidOffset), "42@talk.example");
    EXPECT_EQ(seen()[SharedUserData::kReservedOffset], 0);
    EXPECT_EQ(nickname(), QString::fromUtf8("\xea\xb9\x80 Kim"));
    EXPECT_EQ(int32At(SharedUserData::kMemberNoOffset), 7) << "only the low 32 bits of the member number";
    EXPECT_EQ(text8(SharedUserData::kBirthDateOffset), "07.03.1990");
    EXPECT_EQ(int32At(SharedUserData::kEnvironmentOffset), 4) << "the environment code is left alone";

    block.setFriendCount(12);
    EXPECT_EQ(int32At(SharedUserData::kFriendCountOffset), 12);
    block.setValid(false);
    EXPECT_EQ(seen()[SharedUserData::kValidOffset], 0);
    EXPECT_EQ(text8(SharedUserData::kUserIdOffset), "kim") << "sign-out only clears the flag";
}

TEST_F(SharedUserDataTest, LongValuesStayInsideTheirFields)
{
    block.initialise(4);
    struct Case { const char* name; std::string userId; std::string expected; };
    const std::string hangul = "\xea\xb9\x80"; // three UTF-8 bytes
    std::string cutMidCharacter(254, 'a');
    cutMidCharacter += hangul;
    const Case cases[] = {
        {"255 bytes fit", std::string(255, 'u'), std::string(255, 'u')},
        {"a longer id is cut at 255 bytes", std::string(400, 'u'), std::string(255, 'u')},
        {"a cut never splits a character", cutMidCharacter, std::string(254, 'a')},
    };
    for (const Case& c : cases) {
        SharedMember m = member("n");
        m.userId = c.userId;
        m.jid = c.userId;
        block.writeMember(m);
        EXPECT_EQ(text8(SharedUserData::kUserIdOffset), c.expected) << c.name;
        EXPECT_EQ(seen()[SharedUserData::kUserIdOffset + 255], 0) << c.name;
        EXPECT_EQ(text8(SharedUserData::kJidOffset), c.expected) << c.name;
        EXPECT_EQ(seen()[SharedUserData::kReservedOffset], 0) << c.name;
    }

    // 300 units of nickname keep 256; a pair of surrogates across the limit is dropped whole.
    std::string longNick(300, 'n');
    block.writeMember(member(longNick));
    EXPECT_EQ(nickname(), QString(256, 'n'));
    EXPECT_EQ(int32At(SharedUserData::kMemberNoOffset), 42) << "the nickname did not run into the member number";
    std::string pairAcross(255, 'p');
    pairAcross += "\xf0\x9f\x98\x80"; // one character, two UTF-16 units: units 256 and 257
    block.writeMember(member(pairAcross));
    EXPECT_EQ(nickname(), QString(255, 'p'));
}

TEST_F(SharedUserDataTest, AShorterNicknameLeavesNothingOfTheOldOne)
{
    block.initialise(4);
    block.writeMember(member("Alexandria"));
    block.writeMember(member("Bo"));
    EXPECT_EQ(nickname(), "Bo");
    for (std::size_t i = 2; i < SharedUserData::kNicknameUnits; ++i)
        ASSERT_EQ(qFromLittleEndian<quint16>(seen() + SharedUserData::kNicknameOffset + 2 * i), 0) << "unit " << i;
}

TEST(SharedUserDataDetachedTest, WritersDoNothingWithoutABlock)
{
    SharedUserData detached;
    EXPECT_FALSE(detached.create(QStringLiteral("bad/name")));
    EXPECT_FALSE(detached.isAttached());
    detached.initialise(4);
    detached.writeMember(SharedMember());
    detached.setFriendCount(1);
    EXPECT_EQ(detached.environmentCode(), 0);
    EXPECT_EQ(detached.data(), nullptr);
}

} // namespace
