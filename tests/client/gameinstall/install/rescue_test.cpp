#include "installtestkit.h"

#include "client/gameinstall/install/patchthread.h"
#include "client/gameinstall/install/removefolder.h"
#include "client/gameinstall/install/rescuethread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using installtest::InstallWorld;

namespace {

// Puts a stand-in repair tool into the program folder.
void installTool(InstallWorld& world, const QByteArray& script)
{
    const QString path = world.env.writeFile("program/tirn7_rescue_tirn", "#!/bin/sh\n" + script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(RescueThread, FolderArgumentsCarryTheSpaceSubstitute)
{
    const QStringList args = RescueThread::rescueArguments("C:/Old Games/My Game", "D:\\Lib\\Games\\My Game\\", "42");
    ASSERT_EQ(args.size(), 5);
    EXPECT_EQ(args.at(0), "C:/Oldb@#$bGames/Myb@#$bGame");
    EXPECT_EQ(args.at(1), "D:\\Lib\\Games\\Myb@#$bGame\\");
    EXPECT_EQ(args.at(2), "42");
    EXPECT_EQ(RescueThread::rescueArguments("C:/Plain", "D:\\x\\", "1").at(0), "C:/Plain");
}

TEST(RescueThread, CompletionTextRules)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        bool complete;
    };
    const Case cases[] = {
        {"blanks around the word end the wait", " \n\tcomplete \r\n", true},
        {"the word may stand inside other text", "map complete.", true},
        {"the word is case-sensitive", "Complete", false},
        {"blanks alone do not", " \n ", false},
        {"text after a zero byte is not read", QByteArray("busy\0complete", 13), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RescueThread::isComplete(c.content), c.complete) << c.name;
}

TEST(RescueThread, ToolThatWritesItsFileEndsTheWaitAndTheFileIsRemoved)
{
    InstallWorld world;
    // The tool gets its arguments one by one and writes the completion file after a moment.
    installTool(world, "sleep 1\nmkdir -p \"$(dirname \"$0\")/args\"\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args/list\"\n"
                       "mkdir -p \"$INSTALL/__RES\"\necho complete > \"$INSTALL/__RES/__map_42.out\"\n");
    const QString install = world.env.root() + "/lib/Games/My Game";
    QDir().mkpath(install);
    world.env.setEnv("INSTALL", install.toLocal8Bit());
    RescueThread thread(world.env.programDir() + "/");
    QSignalSpy finished(&thread, &QThread::finished);
    QSignalSpy failed(&thread, &RescueThread::rescueFailed);
    thread.makeRescueMap(world.env.root() + "/old game", QDir::toNativeSeparators(install) + "/", "42");
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(install + "/__RES/__map_42.out"));
    QFile list(world.env.programDir() + "/args/list");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll().split('\n').size(), 6) << "five arguments, each whole";
}

TEST(RescueThread, ToolsThatCannotRepairEndTheWaitWithAFailure)
{
    InstallWorld world;
    struct Case
    {
        const char* name;
        QByteArray script; // empty: no tool at all
        int timeoutMs;
    };
    const Case cases[] = {
        {"a missing tool is reported", QByteArray(), 5000},
        {"a tool that stops without a map is reported", "exit 0\n", 5000},
        {"a tool that fails is reported", "exit 3\n", 5000},
        {"a tool that hangs is stopped at its time-out", "sleep 30\n", 500},
    };
    for (const Case& c : cases) {
        QFile::remove(world.env.programDir() + "/tirn7_rescue_tirn");
        if (!c.script.isEmpty())
            installTool(world, c.script);
        RescueThread thread(world.env.programDir() + "/");
        thread.setToolTimeout(c.timeoutMs);
        QSignalSpy failed(&thread, &RescueThread::rescueFailed);
        QSignalSpy finished(&thread, &QThread::finished);
        thread.makeRescueMap(world.env.root() + "/old", world.env.root() + "/new/", "42");
        EXPECT_TRUE(failed.wait(10000)) << c.name;
        EXPECT_EQ(finished.count(), 0) << c.name;
    }
}

TEST(PatchThread, EngineErrorListBecomesOneUsageText)
{
    char first[] = "download fail";
    char second[] = "final check fail";
    char* entries[] = {first, second};
    EXPECT_EQ(PatchThread::errorListText({entries, 2}),
              "[CriException]error[0] : download fail  @#@#error[1] : final check fail  @#@#");
    EXPECT_EQ(PatchThread::errorListText({nullptr, 0}), "[CriException]");
}

TEST(RemoveFolder, RemovesContentAndKeepsWhatLinksPointTo)
{
    quarn::test::TempEnv env;
    EXPECT_FALSE(removeFolder(env.root() + "/missing", true));
    env.writeFile("keep/precious.txt", "x");
    env.writeFile("work/a.txt", "a");
    env.writeFile("work/sub/b.txt", "b");
    ASSERT_TRUE(QFile::link(env.root() + "/keep", env.root() + "/work/link"));
    EXPECT_TRUE(removeFolder(env.root() + "/work", true));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/work"));
    EXPECT_TRUE(QFileInfo::exists(env.root() + "/keep/precious.txt"));
}
