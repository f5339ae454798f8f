#include "updaterbed.h"

#include "updater/hvzu_auto.h"
#include "updater/updaterfolder.h"

#include "platform/os/programpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Verdict = UpdaterFolder::Verdict;

// A client folder "program/" with the client and the updater, below a test folder.
class ClientFolder
{
public:
    ClientFolder()
    {
        env.writeFile("program/quarn", "#!/bin/sh\n");
        env.writeFile("program/hvzu_auto", "#!/bin/sh\n");
    }
    QString root() const { return env.root() + '/'; }
    QString folder() const { return env.programDir() + '/'; }

    quarn::test::TempEnv env;
};

QStringList entriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

} // namespace

// The folder an update may work in, from what the kernel's link text names: its own or none.
TEST(UpdaterFolder, WorksOnlyInAFolderThatIsItsOwn)
{
    ClientFolder f;
    const QString t = f.root();
    f.env.writeFile("noclient/hvzu_auto", "x");
    f.env.writeFile("noupdater/quarn", "x");
    QDir().mkpath(t + "clientfolder/quarn");
    f.env.writeFile("clientfolder/hvzu_auto", "x");
    ASSERT_TRUE(QFile::link("/", t + "rootlink"));
    struct Row
    {
        const char* description;
        QString linkText;
        Verdict verdict;
    };
    const Row rows[] = {
        {"the program as it was started", f.folder() + "hvzu_auto", Verdict::Own},
        {"the program whose name the new updater took over", f.folder() + "hvzu_auto (deleted)", Verdict::Own},
        {"no answer from the kernel", "", Verdict::Unknown},
        {"a folder that is gone", t + "gone/hvzu_auto (deleted)", Verdict::Unknown},
        {"the filesystem root", "/hvzu_auto (deleted)", Verdict::FilesystemRoot},
        {"the filesystem root through a link", t + "rootlink/hvzu_auto", Verdict::FilesystemRoot},
        {"a folder without the client", t + "noclient/hvzu_auto", Verdict::WithoutClient},
        {"a folder whose client is a folder", t + "clientfolder/hvzu_auto", Verdict::WithoutClient},
        {"a folder without the updater", t + "noupdater/hvzu_auto (deleted)", Verdict::WithoutUpdater},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        const QString folder = ProgramPath::fromLinkText(row.linkText).folder;
        EXPECT_EQ(UpdaterFolder::judge(folder), row.verdict) << folder.toStdString();
        EXPECT_FALSE(UpdaterFolder::why(UpdaterFolder::judge(folder), folder).isEmpty());
    }
    EXPECT_EQ(UpdaterFolder::judge("/"), Verdict::FilesystemRoot);
    EXPECT_EQ(UpdaterFolder::judge(t + "program/../../../../../../../../../"), Verdict::FilesystemRoot);
    EXPECT_EQ(UpdaterFolder::judge("program/"), Verdict::NotAFolder) << "a relative folder is the current one";
    EXPECT_EQ(UpdaterFolder::judge(f.folder() + "quarn/"), Verdict::NotAFolder);
}

// The end of a run removes the installer's working folders of the client folder and nothing
// else: not what a link of that name leads to, not a file of that name.
TEST(UpdaterFolder, TheWorkingFoldersAreOnlyRealFoldersDirectlyInside)
{
    ClientFolder f;
    f.env.writeFile("program/tirn7/left.txt", "x");
    f.env.writeFile("elsewhere/marker.txt", "x");
    ASSERT_TRUE(QFile::link(f.root() + "elsewhere", f.folder() + "tmp"));
    EXPECT_EQ(UpdaterFolder::workFolders(f.folder()), QStringList{f.folder() + "tirn7"});

    QFile::remove(f.folder() + "tmp");
    f.env.writeFile("program/tmp", "a file of that name");
    EXPECT_EQ(UpdaterFolder::workFolders(f.folder()), QStringList{f.folder() + "tirn7"});
    EXPECT_TRUE(UpdaterFolder::workFolders("/").isEmpty());
    EXPECT_TRUE(UpdaterFolder::workFolders("").isEmpty());

    EXPECT_FALSE(hvzu_auto::removeFolder(f.root() + "link", true));
    ASSERT_TRUE(QFile::link(f.root() + "elsewhere", f.root() + "link"));
    EXPECT_FALSE(hvzu_auto::removeFolder(f.root() + "link", true)) << "a link is not emptied";
    EXPECT_TRUE(QFile::exists(f.root() + "elsewhere/marker.txt"));
}

// A window given a folder that is not the updater's shows, opens and starts nothing, and the
// folder stays exactly as it was.
TEST(UpdaterFolder, AWindowOverAFolderNotItsOwnRefusesBeforeItTouchesAnything)
{
    quarn::test::TempEnv env;
    env.writeFile("program/notice.txt", "a folder without the client and the updater\n");
    const QStringList before = entriesBelow(env.programDir());
    hvzu_auto::Settings settings;
    settings.programFolder = env.programDir() + '/';
    settings.endpoints = {"https://127.0.0.1:1/apiv1", "https://127.0.0.1:1/game"};
    std::optional<int> ended;
    settings.endLoop = [&ended](int code) { ended = code; };
    {
        hvzu_auto window(std::move(settings));
        EXPECT_EQ(window.endCode(), hvzu_auto::kRefusedCode);
        EXPECT_EQ(window.dialog(), nullptr) << "no progress dialog";
        EXPECT_TRUE(updatertest::waitUntil([&] { return ended.has_value(); }, 5000));
        QTest::qWait(300);
    }
    EXPECT_EQ(ended, hvzu_auto::kRefusedCode);
    EXPECT_EQ(entriesBelow(env.programDir()), before) << "no work folder, no lock file, nothing removed";
}
