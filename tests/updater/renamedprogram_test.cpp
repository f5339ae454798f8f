#include "privaterun.h"
#include "updaterbed.h"

#include "updater/hvzu_auto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using updatertest::PrivateRun;
using updatertest::UpdaterBed;
using updatertest::waitUntil;

namespace {

const QByteArray kClientScript = "#!/bin/sh\necho started >> \"$(dirname \"$0\")/client-started\"\n";

// A client folder at version 1 with the real updater, a "tmp" folder beside it and one in it,
// each holding a marker, and the current folder elsewhere. The updater's name has a newer file
// waiting to be renamed over it, as the first updater's swap does.
class RenamedProgram : public ::testing::Test
{
protected:
    RenamedProgram()
        : bed({}, {})
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
        for (const char* file : {"hvzu_auto", "hvzu.rcc", "quarn"})
            copyProgram(file, file);
        bed.env.setEnv("HOME", (bed.env.root() + "/home").toLocal8Bit());
        bed.env.writeFile("tmp/marker.txt", "beside the folder\n");
        bed.env.writeFile("program/tmp/marker.txt", "in the folder\n");
        QDir().mkpath(elsewhere());
        bed.setRegistryValue("ConnTypeSel", "20240101000000");
        bed.setRegistryValue("main_version", "1");
    }

    void copyProgram(const QString& from, const QString& to)
    {
        const QString target = bed.folder() + to;
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(quarn::test::binDir() + "/" + from, target)) << to.toStdString();
        QFile::setPermissions(target, QFile::permissions(quarn::test::binDir() + "/" + from));
    }

    void useClientStandIn()
    {
        QFile client(bed.folder() + "quarn");
        ASSERT_TRUE(client.open(QIODevice::WriteOnly | QIODevice::Truncate));
        client.write(kClientScript);
        client.close();
        QFile::setPermissions(client.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString elsewhere() const { return bed.env.root() + "/elsewhere"; }

    // The program started after a newer copy of it was renamed over its name.
    std::unique_ptr<PrivateRun> start(const QString& program, const QStringList& arguments, bool hideProc)
    {
        copyProgram(program, program + ".new");
        return std::make_unique<PrivateRun>(bed.env.root(), bed.folder(),
                                            PrivateRun::Options{program, arguments, elsewhere(), hideProc});
    }

    // Nothing outside the folder appeared, changed or went away.
    void expectNothingOutsideTouched(PrivateRun& run)
    {
        EXPECT_TRUE(run.privateTmpUntouched()) << "the stand-in for the machine's /tmp";
        EXPECT_EQ(updatertest::contentOf(bed.env.root() + "/tmp/marker.txt"), "beside the folder\n");
        EXPECT_EQ(QDir(bed.env.root() + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"marker.txt"});
        EXPECT_TRUE(QDir(elsewhere()).isEmpty()) << "nothing in the folder it was started from";
        EXPECT_FALSE(QFileInfo::exists(bed.env.root() + "/__map"));
    }

    UpdaterBed bed;
};

} // namespace

// The second updater of the report: its name now belongs to the new updater. It still knows
// its folder and updates it, and nothing outside the folder is touched.
TEST_F(RenamedProgram, AnUpdaterWhoseNameWasTakenOverUpdatesItsOwnFolder)
{
    useClientStandIn();
    const auto started = start("hvzu_auto", {"-msg", "off"}, false);
    PrivateRun& run = *started;
    if (!run.started())
        GTEST_SKIP() << run.why().toStdString();
    const QString outside = run.watch([&] { return QFile::exists(bed.folder() + "client-started"); }, 120000);
    EXPECT_TRUE(outside.isEmpty()) << outside.toStdString() << "\n" << run.output().toStdString();
    EXPECT_TRUE(QFile::exists(bed.folder() + "client-started")) << run.output().toStdString();
    QString why;
    EXPECT_TRUE(bed.holds(2, &why)) << why.toStdString();
    EXPECT_EQ(bed.registryValue("main_version"), "2");
    EXPECT_FALSE(QFileInfo::exists(bed.folder() + "tmp")) << "its own working folder goes";
    expectNothingOutsideTouched(run);
}

// No answer from the kernel at all: the updater cannot know its folder, so it refuses before it
// opens, writes, locks or removes anything, and starts nothing.
TEST_F(RenamedProgram, AnUpdaterThatCannotKnowItsFolderRefusesAndTouchesNothing)
{
    useClientStandIn();
    const auto started = start("hvzu_auto", {"-msg", "off"}, true);
    PrivateRun& run = *started;
    if (!run.started())
        GTEST_SKIP() << run.why().toStdString();
    const QString outside = run.watch([&] { return !run.running(); }, 60000);
    EXPECT_TRUE(outside.isEmpty()) << outside.toStdString() << "\n" << run.output().toStdString();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(run.exitCode(), hvzu_auto::kRefusedCode) << run.output().toStdString();
    EXPECT_TRUE(run.output().contains("cannot be known")) << run.output().toStdString();
    EXPECT_FALSE(QFile::exists(bed.folder() + "client-started"));
    EXPECT_TRUE(bed.holds(1));
    EXPECT_FALSE(QFileInfo::exists(bed.folder() + "__map"));
    EXPECT_EQ(updatertest::contentOf(bed.folder() + "tmp/marker.txt"), "in the folder\n");
    EXPECT_EQ(bed.registryValue("main_version"), "1");
    EXPECT_TRUE(bed.platform->recorder().records("patch").isEmpty()) << "no request either";
    expectNothingOutsideTouched(run);
}

// The client in the same state keeps its log and everything else in its own folder.
TEST_F(RenamedProgram, AClientWhoseNameWasTakenOverWritesOnlyIntoItsFolder)
{
    bed.setRegistryValue("main_version", "2");
    const auto started = start("quarn", {"-forcelog", "-msg", "off"}, false);
    PrivateRun& run = *started;
    if (!run.started())
        GTEST_SKIP() << run.why().toStdString();
    const auto signInReached = [&] { return updatertest::contentOf(bed.folder() + "quarn_log.txt").contains("Main arguments end."); };
    QString outside = run.watch(signInReached, 60000);
    EXPECT_TRUE(signInReached()) << run.output().toStdString();
    // It goes on to its sign-in; whatever it opens meanwhile is watched too.
    if (outside.isEmpty())
        outside = run.watch([] { return false; }, 3000);
    EXPECT_TRUE(outside.isEmpty()) << outside.toStdString() << "\n" << run.output().toStdString();
    EXPECT_TRUE(run.running()) << "it runs on in its folder\n" << run.output().toStdString();
    expectNothingOutsideTouched(run);
}

// A client that cannot know its folder says so and writes nothing anywhere.
TEST_F(RenamedProgram, AClientThatCannotKnowItsFolderShowsItsStartUpFailure)
{
    const QStringList before = QDir(bed.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const auto started = start("quarn", {"-forcelog", "-msg", "off"}, true);
    PrivateRun& run = *started;
    if (!run.started())
        GTEST_SKIP() << run.why().toStdString();
    QString outside = run.watch([&] { return run.output().contains("cannot start"); }, 60000);
    EXPECT_TRUE(run.output().contains("the program's folder cannot be known")) << run.output().toStdString();
    if (outside.isEmpty())
        outside = run.watch([] { return false; }, 1500); // its message box is up
    EXPECT_TRUE(outside.isEmpty()) << outside.toStdString() << "\n" << run.output().toStdString();
    QStringList after = QDir(bed.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.removeAll("quarn.new");
    QStringList expected = before;
    expected.removeAll("quarn.new");
    EXPECT_EQ(after, expected) << "no log, no settings, no cache";
    expectNothingOutsideTouched(run);
}
