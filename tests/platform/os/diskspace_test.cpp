#include "platform/os/diskspace.h"

#include "tempenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using quarn::test::TempEnv;

TEST(DiskSpace, FolderSizeCountsHiddenAndNestedFilesButNotLinks)
{
    TempEnv env;
    env.writeFile("lib/Games/a.bin", QByteArray(1000, 'a'));
    env.writeFile("lib/Games/.hidden", QByteArray(24, 'h'));
    env.writeFile("lib/Games/sub/deeper/b.bin", QByteArray(3000, 'b'));
    env.writeFile("elsewhere/big.bin", QByteArray(50000, 'x'));
    ASSERT_TRUE(QFile::link(env.root() + "/elsewhere", env.root() + "/lib/Games/linkdir"));
    ASSERT_TRUE(QFile::link(env.root() + "/elsewhere/big.bin", env.root() + "/lib/Games/link.bin"));

    EXPECT_EQ(DiskSpace::folderSize(env.root() + "/lib/Games"), 4024u);
    EXPECT_EQ(DiskSpace::folderSize(env.root() + "/lib/Games/a.bin"), 0u) << "a file is no folder";
    EXPECT_EQ(DiskSpace::folderSize(env.root() + "/missing"), 0u);
}

TEST(DiskSpace, AvailableBytesOfAMissingFolderIsThatOfItsNearestParent)
{
    TempEnv env;
    const auto existing = DiskSpace::availableBytes(env.root());
    ASSERT_TRUE(existing.has_value());
    EXPECT_GT(*existing, 0u);
    const auto missing = DiskSpace::availableBytes(env.root() + "/not/made/yet");
    ASSERT_TRUE(missing.has_value());
    // Both lie on one volume; other writers may change it slightly between the calls.
    const auto diff = *existing > *missing ? *existing - *missing : *missing - *existing;
    EXPECT_LT(diff, 64ull * 1024 * 1024);
    EXPECT_FALSE(DiskSpace::availableBytes(QString()).has_value());
}
