#include "platform/os/systemfolders.h"

#include "tempenv.h"

#include <gtest/gtest.h>

using quarn::test::TempEnv;

TEST(SystemFolders, FoldersLieBelowTheRootThatTheEnvironmentNames)
{
    TempEnv env;
    env.setEnv("HVZU_SYSTEM_ROOT", env.root().toLocal8Bit());
    struct Case
    {
        const char* name;
        const char* windir; // nullptr: not set
        QString expected;
    };
    const Case cases[] = {
        {"without WINDIR the folder is Windows", nullptr, env.root() + "/Windows"},
        {"WINDIR loses its drive and keeps its folder", "C:\\WINNT", env.root() + "/WINNT"},
        {"WINDIR cannot climb out of the root", "C:\\..\\..\\etc", env.root() + "/etc"},
    };
    for (const Case& c : cases) {
        if (c.windir)
            env.setEnv("WINDIR", c.windir);
        else
            qunsetenv("WINDIR");
        EXPECT_EQ(SystemFolders::windowsFolder(), c.expected) << c.name;
        EXPECT_EQ(SystemFolders::systemFolder(), c.expected + "/system32") << c.name;
    }
}

TEST(SystemFolders, SystemFilesAreFoundWithoutRegardToCase)
{
    TempEnv env;
    env.setEnv("HVZU_SYSTEM_ROOT", env.root().toLocal8Bit());
    env.setEnv("WINDIR", "C:\\Windows");
    env.writeFile("Windows/system32/d3dx9_43.dll", "x");
    EXPECT_TRUE(SystemFolders::systemFileExists("D3DX9_43.dll"));
    EXPECT_FALSE(SystemFolders::systemFileExists("d3d11.dll"));
    EXPECT_FALSE(SystemFolders::systemFileExists("../system32/d3dx9_43.dll"));
}
