#include "platform/os/windowsname.h"

#include <gtest/gtest.h>

TEST(LocalProgramName, WindowsProgramNamesMapToTheFileHere)
{
    struct Row
    {
        const char* description;
        const char* windowsName;
        const char* file;
    };
    const Row rows[] = {
        {"the updater loses its extension", "hvzu_auto.exe", "hvzu_auto"},
        {"the extension is matched without regard to case", "HVOverlayHostLauncher.EXE", "HVOverlayHostLauncher"},
        {"a folder in front stays", "overlay/HVOverlayHostLauncher.exe", "overlay/HVOverlayHostLauncher"},
        {"only the last extension goes", "game.exe.exe", "game.exe"},
        {"a name without the extension stays", "hvzu_auto", "hvzu_auto"},
        {"another extension stays", "library.dll", "library.dll"},
        {"the extension inside a name stays", "a.exe.txt", "a.exe.txt"},
        {"a bare extension is not emptied", ".exe", ".exe"},
        {"a folder with a bare extension is not emptied", "dir/.exe", "dir/.exe"},
        {"nothing stays nothing", "", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(localProgramName(QString::fromUtf8(row.windowsName)), QString::fromUtf8(row.file)) << row.description;
}
