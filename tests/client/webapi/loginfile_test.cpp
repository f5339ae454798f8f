#include "client/webapi/loginfile.h"
#include "client/webapi/webapicert.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

TEST(LoginFileRecord, LayoutTable)
{
    struct Case { const char* description; QString id; QString credential; QString record; };
    const Case cases[] = {
        {"id and credential with their lengths", "abc", "XY", "003abc002XY"},
        {"empty texts give two zero lengths", "", "", "000000"},
        {"lengths count UTF-16 units", QString::fromUtf8("é한"), "k", QString::fromUtf8("002é한001k")},
        {"an id of 300 keeps its first 44 characters", QString(300, 'i'), "c", "044" + QString(44, 'i') + "001c"},
        {"255 characters are kept whole", QString(255, 'x'), "", "255" + QString(255, 'x') + "000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginFile::makeRecord(c.id, c.credential), c.record) << c.description;
}

TEST(LoginFileRecord, ShortOrDamagedRecordsGiveShortenedTexts)
{
    struct Case { const char* description; const char* record; const char* id; const char* credential; };
    const Case cases[] = {
        {"a whole record", "003abc002XY", "abc", "XY"},
        {"a credential cut short", "003abc005XY", "abc", "XY"},
        {"an id longer than the record", "009ab", "ab", ""},
        {"lengths that are no number read as 0", "zzzabc", "", ""},
        {"nothing at all", "", "", ""},
    };
    for (const Case& c : cases) {
        QString id = "old";
        QString credential = "old";
        LoginFile::parseRecord(c.record, &id, &credential);
        EXPECT_EQ(id, c.id) << c.description;
        EXPECT_EQ(credential, c.credential) << c.description;
    }
}

class LoginFileTest : public ::testing::Test
{
protected:
    void SetUp() override { env.setEnv("HVZU_SETTINGS_FILE", (env.root() + "/none.ini").toLocal8Bit()); }
    QString path() const { return env.programDir() + "/" + LoginFile::fileName(); }
    quarn::test::TempEnv env;
};

TEST_F(LoginFileTest, RoundTripIsEncryptedAndPrivate)
{
    const QString credential = WebapiCert::encryptPassword("pw");
    ASSERT_TRUE(WebapiCert::writeCredentialFile(path(), "player.one", credential));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("player.one"));
    EXPECT_EQ(QFileInfo(path()).permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser) << "mode 0600";

    QString id, readCredential;
    ASSERT_TRUE(WebapiCert::readCredentialFile(path(), &id, &readCredential));
    EXPECT_EQ(id, "player.one");
    EXPECT_EQ(readCredential, credential);
    EXPECT_EQ(WebapiCert::decryptPassword(readCredential), "pw");
}

TEST_F(LoginFileTest, ReplacingAnOpenFileTightensItsMode)
{
    env.writeFile("program/" + LoginFile::fileName(), "old");
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(LoginFile::write(path(), "a", "b"));
    EXPECT_EQ(QFileInfo(path()).permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser) << "mode 0600";
}

TEST_F(LoginFileTest, UnreadableFilesLeaveTheCallersTextsAlone)
{
    QString id = "keep";
    QString credential = "keep";
    EXPECT_FALSE(LoginFile::read(path(), &id, &credential)) << "a missing file";

    env.writeFile("program/" + LoginFile::fileName(), "not sealed at all");
    EXPECT_FALSE(LoginFile::read(path(), &id, &credential)) << "a damaged file";

    ASSERT_TRUE(LoginFile::write(path(), "abc", "XY"));
    env.setEnv("HVZU_SETTINGS_FILE", env.writeFile("other.ini", "[common]\ncredentialFileKey=00112233445566778899aabbccddeeff\n").toLocal8Bit());
    EXPECT_FALSE(LoginFile::read(path(), &id, &credential)) << "a file sealed under another key";
    EXPECT_EQ(id, "keep");
    EXPECT_EQ(credential, "keep");

    EXPECT_FALSE(LoginFile::write(env.root() + "/no/such/folder/zu_log.dat", "a", "b"));
}

TEST_F(LoginFileTest, MachineBoundPasswordNeedsTheSameKeyHalf)
{
    const QString sealed = WebapiCert::encryptPassword(QString::fromUtf8("a&b=c+d%25 é"));
    EXPECT_NE(sealed, QString::fromUtf8("a&b=c+d%25 é"));
    EXPECT_EQ(WebapiCert::decryptPassword(sealed), QString::fromUtf8("a&b=c+d%25 é"));
    env.setEnv("HVZU_SETTINGS_FILE", env.writeFile("seed.ini", "[common]\ndeviceKeySeed=ffffffffffffffffffffffffffffffff\n").toLocal8Bit());
    EXPECT_EQ(WebapiCert::decryptPassword(sealed), QString());
}
