#include "platform/os/registry.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using quarn::os::Registry;

namespace {

const QString kApps = QStringLiteral("SOFTWARE\\HVZU\\Apps\\1001");

class RegistryTest : public ::testing::Test
{
protected:
    quarn::test::TempEnv env;
};

struct Spelling
{
    const char* what;
    QString key;
    QString name;
};

TEST_F(RegistryTest, KeysAndNamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kApps, "GamePath", "C:\\Games\\One"));
    const Spelling rows[] = {
        {"the same spelling", kApps, "GamePath"},
        {"a lower-case name", kApps, "gamePath"},
        {"an upper-case key and name", kApps.toUpper(), "GAMEPATH"},
        {"doubled and trailing separators", "software\\\\hvzu\\apps\\1001\\", "gamepath"},
    };
    for (const Spelling& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, row.key));
        EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, row.key, row.name).value_or("<missing>"), "C:\\Games\\One");
    }
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kApps.toLower(), "GAMEPATH", "D:\\Two"));
    ASSERT_TRUE(Registry::createKey(HKEY_CURRENT_USER, "software\\HVZU\\APPS"));
    EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, kApps), QStringList{"GamePath"});
    EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, kApps, "gamepath").value_or(""), "D:\\Two");
    EXPECT_EQ(Registry::subKeys(HKEY_CURRENT_USER, "SOFTWARE\\HVZU"), QStringList{"Apps"});
    EXPECT_EQ(Registry::subKeys(HKEY_CURRENT_USER, "Software"), QStringList{"HVZU"});
}

TEST_F(RegistryTest, HivesAndValueTypesAreKeptApart)
{
    ASSERT_TRUE(Registry::setDword(HKEY_CURRENT_USER, kApps, "Installed", 0xFFFFFFFFu));
    ASSERT_TRUE(Registry::setString(HKEY_CLASSES_ROOT, "hvzu", "", "URL:hvzu Protocol"));
    EXPECT_EQ(Registry::dword(HKEY_CURRENT_USER, kApps, "installed").value_or(0), 0xFFFFFFFFu);
    EXPECT_FALSE(Registry::string(HKEY_CURRENT_USER, kApps, "Installed").has_value());
    EXPECT_FALSE(Registry::dword(HKEY_CLASSES_ROOT, "hvzu", "").has_value());
    EXPECT_EQ(Registry::string(HKEY_CLASSES_ROOT, "HVZU", "").value_or(""), "URL:hvzu Protocol");
    EXPECT_FALSE(Registry::keyExists(HKEY_LOCAL_MACHINE, kApps));
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, "hvzu"));
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kApps, "Empty", ""));
    EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, kApps, "Empty"), std::optional<QString>(QString()));
}

// A multi-string keeps its bytes through the file, and every value reads back as raw data.
TEST_F(RegistryTest, MultiStringsKeepTheirBytesInTheFile)
{
    const QByteArray list("a\0\0\0\xff\0\0\0", 8);
    ASSERT_TRUE(Registry::setMultiString(HKEY_CURRENT_USER, kApps, "Paths", list));
    EXPECT_EQ(Registry::data(HKEY_CURRENT_USER, kApps, "paths").value_or(QByteArray()), list);
    EXPECT_FALSE(Registry::string(HKEY_CURRENT_USER, kApps, "Paths").has_value()) << "a list is no text";
    QFile file(Registry::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("REG_MULTI_SZ"));
    file.close();
    // A damaged entry of that type is left out, the rest of the file still reads.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace(list.toBase64(), "not*base64");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    EXPECT_FALSE(Registry::data(HKEY_CURRENT_USER, kApps, "Paths").has_value());
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, kApps));
}

TEST_F(RegistryTest, DeletingTakesKeysWithTheirSubKeys)
{
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kApps, "Version", "7"));
    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, "SOFTWARE\\HVZU\\Apps\\1002", "Version", "3"));
    EXPECT_TRUE(Registry::deleteValue(HKEY_CURRENT_USER, kApps, "VERSION"));
    EXPECT_FALSE(Registry::deleteValue(HKEY_CURRENT_USER, kApps, "Version"));
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, kApps));

    EXPECT_TRUE(Registry::deleteKey(HKEY_CURRENT_USER, "software\\hvzu\\apps"));
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, "SOFTWARE\\HVZU\\Apps\\1002"));
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, "SOFTWARE\\HVZU"));
    EXPECT_FALSE(Registry::deleteKey(HKEY_CURRENT_USER, "SOFTWARE\\HVZU\\Apps"));
    EXPECT_FALSE(Registry::deleteKey(HKEY_CURRENT_USER, ""));
    EXPECT_TRUE(Registry::subKeys(HKEY_CURRENT_USER, "SOFTWARE\\HVZU\\Apps").isEmpty());
}

TEST_F(RegistryTest, FileIsTheOverrideOrTheUsersConfigFolderAndOwnerOnly)
{
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(Registry::setDword(HKEY_CURRENT_USER, kApps, "Installed", 1));
    EXPECT_EQ(Registry::filePath(), env.registryFile());
    EXPECT_TRUE(QFileInfo::exists(env.registryFile()));

    env.setEnv("HVZU_REGISTRY_FILE", "");
    // The user's config folder as Qt names it (in the test's own home: test mode is on).
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/hvzu/registry.json";
    EXPECT_EQ(Registry::filePath(), standard);
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, kApps));
    ASSERT_TRUE(Registry::setDword(HKEY_CURRENT_USER, kApps, "Installed", 2));
    ::umask(oldMask);

    for (const QString& path : {env.registryFile(), standard}) {
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path.toStdString();
    }
    // Only the file and its lock are left in the folder: no temporary file survives a write.
    EXPECT_EQ(QFileInfo(standard).dir().entryList(QDir::Files | QDir::Hidden),
              (QStringList{"registry.json", "registry.json.lock"}));
}

TEST_F(RegistryTest, ADamagedFileReadsAsEmptyAndIsKeptAsideOnTheNextWrite)
{
    const QByteArray garbage("{\"hives\": {\"HKEY_CURRENT_USER\": ");
    env.writeFile("registry.json", garbage);
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, "SOFTWARE"));
    EXPECT_TRUE(Registry::subKeys(HKEY_CURRENT_USER, "").isEmpty());
    QFile original(env.registryFile());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), garbage) << "reading must not touch the damaged file";
    original.close();

    ASSERT_TRUE(Registry::setString(HKEY_CURRENT_USER, kApps, "Version", "5"));
    QFile bad(env.registryFile() + ".bad");
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_EQ(bad.readAll(), garbage);
    EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, kApps, "Version").value_or(""), "5");
}

// Separate processes each add their own values at the same time; every one of them survives.
TEST_F(RegistryTest, ConcurrentWritersInSeparateProcessesLoseNoUpdate)
{
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 25;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int n = 0; n < kWritesEach; ++n)
                ok = Registry::setDword(HKEY_CURRENT_USER, kApps, QString("w%1_%2").arg(writer).arg(n), quint32(n)) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Registry::valueNames(HKEY_CURRENT_USER, kApps).size(), kWriters * kWritesEach);
    for (int writer = 0; writer < kWriters; ++writer)
        for (int n = 0; n < kWritesEach; ++n)
            EXPECT_EQ(Registry::dword(HKEY_CURRENT_USER, kApps, QString("W%1_%2").arg(writer).arg(n)), quint32(n));
}

} // namespace
