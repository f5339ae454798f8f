// Member look-ups by number and by messenger address: what the index answers is what a walk
// over the accounts file would, and a file rewritten while the platform runs is read anew.
#include "testplatform/accounts.h"
#include "testplatform/fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testplatform::test {
namespace {

void write(const QTemporaryDir& dir, const QByteArray& accounts)
{
    QFile file(dir.path() + "/accounts.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(accounts);
}

QString nickname(const QJsonObject& account) { return account.value("nickname").toString(); }

TEST(Accounts, LookUpsByNumberAndAddressAnswerTheFirstMatchingAccount)
{
    QTemporaryDir dir;
    write(dir, R"({"accounts": [
        {"member_no": 7, "nickname": "Seven"},
        {"member_no": "8", "nickname": "Eight", "jid": "eight@chat.example"},
        {"member_no": 7, "nickname": "Second seven"},
        {"member_no": 9, "nickname": "Bare", "jid": "bare"},
        {"member_no": 10, "nickname": "Also eight", "jid": "eight@chat.example"}]})");
    Fixtures fixtures(dir.path());
    const Accounts accounts(fixtures);
    const struct
    {
        const char* name;
        QJsonObject found;
        const char* nickname;
    } cases[] = {
        {"a number", accounts.byMemberNo(7), "Seven"},
        {"a number written as text", accounts.byMemberNo(8), "Eight"},
        {"an unknown number", accounts.byMemberNo(11), ""},
        {"the default address of a member", accounts.byJid("7", "localhost"), "Seven"},
        {"an address of the file", accounts.byJid("eight", "chat.example"), "Eight"},
        {"the user on another server", accounts.byJid("eight", "localhost"), ""},
        {"an address without a server", accounts.byJid("bare", ""), "Bare"},
        {"an unknown user", accounts.byJid("12", "localhost"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nickname(c.found), c.nickname) << c.name;
    EXPECT_EQ(accounts.all().size(), 5);
}

TEST(Accounts, AFileRewrittenWhileRunningIsReadAnew)
{
    QTemporaryDir dir;
    write(dir, R"([{"member_no": 1, "nickname": "Ann"}])");
    Fixtures fixtures(dir.path());
    const Accounts accounts(fixtures);
    ASSERT_EQ(nickname(accounts.byMemberNo(1)), "Ann");
    // The same size, so only the bytes tell the versions apart.
    write(dir, R"([{"member_no": 2, "nickname": "Bob"}])");
    EXPECT_EQ(nickname(accounts.byMemberNo(2)), "Bob");
    EXPECT_TRUE(accounts.byMemberNo(1).isEmpty());
    EXPECT_EQ(nickname(accounts.byJid("2", "localhost")), "Bob");
    write(dir, "[not json");
    EXPECT_TRUE(accounts.byMemberNo(2).isEmpty());
    EXPECT_TRUE(fixtures.json("accounts.json").isUndefined());
    QFile::remove(dir.path() + "/accounts.json");
    EXPECT_TRUE(accounts.all().isEmpty());
    write(dir, R"([{"member_no": 2, "nickname": "Bob"}])");
    EXPECT_EQ(nickname(accounts.byMemberNo(2)), "Bob") << "the version read before the removal is read again";
}

} // namespace
} // namespace testplatform::test
