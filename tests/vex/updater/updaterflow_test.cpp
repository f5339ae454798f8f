#include "clientfolder.h"
#include "smalldisk.h"
#include "testbytes.h"

#include "platform/vexcore/ed25519.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using updatertest::ClientFolder;
using vextest::RecordingHandler;

namespace {

bool has(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// No second terminal state trails the first.
void expectOneTerminal(const RecordingHandler& handler)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(handler.terminalCount(), 1);
}

class UpdaterFlow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.ready()) << folder.error().toStdString(); }

    ClientFolder folder;
    RecordingHandler handler;
};

TEST_F(UpdaterFlow, UpdatesTheClientFolderWholeAndLeavesNoKeptCopies)
{
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                        | QFile::WriteUser | QFile::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(folder.root() + "/LibAUVex.dll", runnable));
    LibVex::lastVersionInfo reported{};
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "1", &reported), 22);
    // A replaced file keeps its permissions, so a replaced program still runs.
    EXPECT_EQ(QFile::permissions(folder.root() + "/LibAUVex.dll") & runnable, runnable);
    expectOneTerminal(handler);
    QString why;
    EXPECT_TRUE(folder.holds(2, &why)) << why.toStdString();
    // Version 2 packs "client.bin" as a diff; the updater fetches every file whole.
    EXPECT_EQ(folder.requests("download", ".xd"), 0);
    EXPECT_EQ(folder.requests("download", "/2/client.bin.gz"), 1);
    EXPECT_EQ(folder.requests("download", "hvzu_auto.exe.gz"), 1); // only the look-alike in tools/
    EXPECT_EQ(folder.requests("download", "/2/tools/hvzu_auto.exe.gz"), 1);
    // The copies kept for an undo go once the swap is committed.
    EXPECT_TRUE(folder.oldCopies().isEmpty()) << folder.oldCopies().join(",").toStdString();
    EXPECT_FALSE(QDir(folder.root() + "/__map").exists());
    // Neither the updater program nor a file merely named like it was queued: no offset.
    EXPECT_EQ(reported.version_no, 2);
    EXPECT_STREQ(reported.execution, "client.bin");
    EXPECT_TRUE(has(handler.states(), 19) && has(handler.states(), 20));
}

TEST_F(UpdaterFlow, ARunThatReplacesTheUpdaterProgramReportsTheOffset)
{
    ASSERT_TRUE(folder.install(2));
    folder.setLive(3);
    folder.env.writeFile("client/hvzu_auto.exe_old", "left by an earlier update");
    LibVex::lastVersionInfo reported{};
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "2", &reported), 22);
    EXPECT_TRUE(folder.holds(3));
    EXPECT_EQ(reported.version_no, 3 + 151515);
    // The earlier copy made way for the program this run replaced.
    QFile old(folder.root() + "/hvzu_auto.exe_old");
    QFile replaced(folder.sourceFolder(2) + "/hvzu_auto.exe");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly) && replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), replaced.readAll());
    // Only what changed after the installed version came.
    EXPECT_EQ(folder.requests("download", "/3/hvzu_auto.exe.gz"), 1);
    EXPECT_EQ(folder.requests("download", "LibAUVex.dll"), 0);
}

TEST_F(UpdaterFlow, TheInstalledVersionComesOnlyFromTheCallerAndAdvancesOnSuccess)
{
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, folder.info("1"));
    EXPECT_EQ(engine.GetRegServiceCode(nullptr), 0);
    ASSERT_EQ(handler.waitForEnd(), 22);
    EXPECT_EQ(engine.GetRegServiceCode("any"), 2);
    engine.ResetRegServiceCode("any");
    EXPECT_EQ(engine.GetRegServiceCode("any"), 2);
    EXPECT_TRUE(QDir(folder.env.programDir() + "/gamemanifest").isEmpty());
    // A second start on the same engine finds the folder current.
    handler.reset();
    engine.Start();
    EXPECT_EQ(handler.waitForEnd(), 21);
}

struct NothingToDo
{
    const char* name;
    int installedFolder;
    const char* installed;
    int live;
};

void PrintTo(const NothingToDo& c, std::ostream* os) { *os << c.name; }

class UpdaterLeavesAlone : public UpdaterFlow, public ::testing::WithParamInterface<NothingToDo>
{
};

TEST_P(UpdaterLeavesAlone, AFolderThatIsCurrentOrNewer)
{
    const NothingToDo& c = GetParam();
    ASSERT_TRUE(folder.install(c.installedFolder));
    folder.setLive(c.live);
    ASSERT_EQ(updatertest::runUpdate(folder, handler, c.installed), 21);
    expectOneTerminal(handler);
    EXPECT_TRUE(folder.holds(c.installedFolder));
    EXPECT_EQ(folder.requests("download", ""), 0);
    EXPECT_TRUE(folder.oldCopies().isEmpty());
    EXPECT_FALSE(QDir(folder.root() + "/__map").exists());
    EXPECT_TRUE(handler.errorCodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdaterLeavesAlone,
                         ::testing::Values(NothingToDo{"current", 2, "2", 2}, NothingToDo{"newer", 3, "3", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder's proof of its version (the last signed meta document swapped in) holds even
// when the caller's record is missing: an older signed version is never installed over it.
TEST_F(UpdaterFlow, ADowngradeIsRefusedEvenWithoutTheCallersVersion)
{
    folder.setLive(3);
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "1"), 22);
    ASSERT_TRUE(folder.holds(3));
    folder.setLive(2);
    const int downloads = folder.requests("download", ".gz");
    for (const char* installed : {"0", "1"}) {
        SCOPED_TRACE(installed);
        handler.reset();
        EXPECT_EQ(updatertest::runUpdate(folder, handler, installed), 21);
        EXPECT_TRUE(folder.holds(3));
        EXPECT_EQ(folder.requests("download", ".gz"), downloads);
    }
}

// A folder the run before left uncleanly is checked by hash even when its version is current:
// a file damaged without changing its size is fetched again.
TEST_F(UpdaterFlow, AnUncleanEndIsFollowedByACheckOfEveryFile)
{
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "1"), 22);
    QFile damaged(folder.root() + "/data/f002.txt");
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.write("F");
    damaged.close();
    handler.reset();
    EXPECT_EQ(updatertest::runUpdate(folder, handler, "2"), 21) << "a clean end: nothing is looked at";
    EXPECT_FALSE(folder.holds(2));
    ASSERT_TRUE(QDir().mkpath(folder.root() + "/__map/tmp"));
    handler.reset();
    EXPECT_EQ(updatertest::runUpdate(folder, handler, "2"), 22);
    QString why;
    EXPECT_TRUE(folder.holds(2, &why)) << why.toStdString();
    EXPECT_EQ(folder.requests("download", "/2/data/f002.txt.gz"), 2);
}

TEST_F(UpdaterFlow, AnInstalledVersionZeroAlwaysDownloads)
{
    ASSERT_TRUE(folder.install(2));
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "0"), 22);
    EXPECT_TRUE(folder.holds(2));
    EXPECT_GT(folder.requests("download", ".gz"), 80);
}

TEST_F(UpdaterFlow, AMissingUnchangedFileIsFetchedAgain)
{
    ASSERT_TRUE(folder.install(2));
    ASSERT_TRUE(QFile::remove(folder.root() + "/readme"));
    folder.setLive(3);
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "2"), 22);
    EXPECT_TRUE(folder.holds(3));
}

// Refusals: exactly one terminal state, the code, and the folder exactly as it was.
struct Refusal
{
    const char* name;
    std::function<void(ClientFolder&, LibVex::VexInfo&)> arrange;
    int code;
    std::function<void(ClientFolder&)> tidy = nullptr; // takes away what arrange put into the folder
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class UpdaterRefuses : public UpdaterFlow, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(UpdaterRefuses, LeavingTheFolderUntouched)
{
    const Refusal& c = GetParam();
    LibVex::VexInfo info = folder.info("1");
    c.arrange(folder, info);
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, info);
    ASSERT_EQ(handler.waitForEnd(), 0);
    expectOneTerminal(handler);
    EXPECT_TRUE(has(handler.errorCodes(), c.code)) << ::testing::PrintToString(handler.errorCodes());
    if (c.tidy)
        c.tidy(folder);
    QString why;
    EXPECT_TRUE(folder.holds(1, &why)) << why.toStdString();
    EXPECT_TRUE(folder.oldCopies().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.env.root() + "/escape.txt"));
}

void editRecord(ClientFolder& folder, const QString& path, const std::function<void(QJsonObject&)>& edit,
                bool resign = true)
{
    folder.editMeta(
        2,
        [&](QJsonObject& meta) {
            QJsonArray files = meta.value("files").toArray();
            for (int i = 0; i < files.size(); ++i) {
                QJsonObject record = files[i].toObject();
                if (record.value("folder").toString() == path) {
                    edit(record);
                    files[i] = record;
                }
            }
            meta["files"] = files;
        },
        resign);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdaterRefuses,
    ::testing::Values(
        Refusal{"ForgedMeta",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    editRecord(f, "/LibAUVex.dll", [](QJsonObject& r) { r["ori_size"] = "1"; }, false);
                },
                50006},
        Refusal{"MetaSignedByAnotherKey",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    std::string privatePem, publicPem;
                    VexCore::Ed25519::generate(privatePem, publicPem);
                    VexCore::Ed25519::signFile(privatePem, f.metaPath(2).toStdString());
                },
                50006},
        Refusal{"UnsignedMeta", [](ClientFolder& f, LibVex::VexInfo&) { QFile::remove(f.metaPath(2) + ".sig"); },
                50006},
        Refusal{"MetaOfAnotherVersion",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    f.editMeta(2, [](QJsonObject& meta) { meta["version_no"] = "1"; });
                },
                50006},
        Refusal{"PathEscape",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    editRecord(f, "/readme", [](QJsonObject& r) { r["folder"] = "/../escape.txt"; });
                },
                50006},
        Refusal{"NonNumericSize",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    editRecord(f, "/LibAUVex.dll", [](QJsonObject& r) { r["ori_size"] = "92k"; });
                },
                50006},
        Refusal{"OversizedSize",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    editRecord(f, "/LibAUVex.dll", [](QJsonObject& r) { r["zip_size"] = "99999999999999999999"; });
                },
                50006},
        Refusal{"WrongPayloadHash",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    editRecord(f, "/data/new.pak", [](QJsonObject& r) { r["zip_hex"] = QString(64, 'a'); });
                },
                80000},
        Refusal{"WrongFileHash",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    editRecord(f, "/LibAUVex.dll", [](QJsonObject& r) { r["ori_hex"] = QString(64, 'b'); });
                },
                80000},
        Refusal{"PlainHttpPatchApi",
                [](ClientFolder& f, LibVex::VexInfo& info) {
                    vextest::copyText(info.patch_api_url, f.platform->httpOrigin() + "/apiv1");
                },
                50000},
        Refusal{"PlainHttpDownloads",
                [](ClientFolder& f, LibVex::VexInfo& info) {
                    vextest::copyText(info.download_url, f.platform->httpOrigin() + "/game");
                },
                50000},
        Refusal{"LatestVersionRefused",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    f.platform->fixtures().setState(
                        "answers", QJsonObject{{"/apiv1/get_live_version",
                                                QJsonObject{{"json", QJsonObject{{"result", "500"}, {"message", "no"}}}}}});
                },
                50005},
        Refusal{"PatchApiUnreachable",
                [](ClientFolder&, LibVex::VexInfo& info) { vextest::copyText(info.patch_api_url, "https://127.0.0.1:1/apiv1"); },
                50003},
        Refusal{"FolderInPlaceOfANewFile",
                [](ClientFolder& f, LibVex::VexInfo&) { QDir().mkpath(f.root() + "/data/new.pak"); }, 50004,
                [](ClientFolder& f) { QDir().rmdir(f.root() + "/data/new.pak"); }},
        Refusal{"FileInPlaceOfANewFolder",
                [](ClientFolder& f, LibVex::VexInfo&) { QFile(f.root() + "/plugins").open(QIODevice::WriteOnly); },
                50004, [](ClientFolder& f) { QFile::remove(f.root() + "/plugins"); }},
        Refusal{"PayloadMissing",
                [](ClientFolder& f, LibVex::VexInfo&) {
                    f.platform->fixtures().setState(
                        "patchFaults",
                        QJsonObject{{"/9/2/data/new.pak.gz", QJsonObject{{"kind", "status"}, {"status", 404}}}});
                },
                80000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterFlow, AFullDiskEndsTheRunWithTheFolderAsItWas)
{
    vextest::SmallDisk disk(folder.root(), "1000k");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    ASSERT_TRUE(folder.install(1)); // about 750 KiB in pages; the new files do not fit beside them
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "1"), 0);
    expectOneTerminal(handler);
    const std::vector<int> codes = handler.errorCodes();
    EXPECT_TRUE(has(codes, 60004) || has(codes, 50004)) << ::testing::PrintToString(codes);
    EXPECT_TRUE(folder.holds(1));
    EXPECT_TRUE(folder.oldCopies().isEmpty());
}

TEST_F(UpdaterFlow, AWorkFolderThatCannotBeMadeEndsTheRunAtOnce)
{
    QFile blocker(folder.root() + "/__map");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "1"), 0);
    expectOneTerminal(handler);
    EXPECT_TRUE(has(handler.errorCodes(), 80001));
    EXPECT_EQ(folder.requests("patch", ""), 0);
}

TEST_F(UpdaterFlow, AFailedFinalCheckPutsBackEveryReplacedFile)
{
    // The last payload waits, so the test can take away an unchanged file meanwhile; the final
    // check then fails after the swap, which must be undone whole.
    folder.platform->fixtures().setState(
        "patchFaults", QJsonObject{{"/9/2/data/new.pak.gz", QJsonObject{{"kind", "stall"}, {"bytes", 10}, {"ms", 3000}}}});
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, folder.info("1"));
    ASSERT_TRUE(handler.waitForDownloads(1)); // the work list is made
    ASSERT_TRUE(QFile::remove(folder.root() + "/readme"));
    ASSERT_EQ(handler.waitForEnd(), 0);
    expectOneTerminal(handler);
    EXPECT_TRUE(has(handler.errorCodes(), 80002));
    QFile source(folder.sourceFolder(1) + "/readme");
    source.copy(folder.root() + "/readme");
    QString why;
    EXPECT_TRUE(folder.holds(1, &why)) << why.toStdString();
    EXPECT_TRUE(folder.oldCopies().isEmpty()) << folder.oldCopies().join(",").toStdString();
}

TEST_F(UpdaterFlow, AStopLeavesTheOldVersion)
{
    folder.platform->fixtures().setState(
        "patchFaults", QJsonObject{{"*", QJsonObject{{"kind", "stall"}, {"bytes", 10}, {"ms", 3000}}}});
    LibVex::LibVexFacade engine;
    vextest::startEngine(engine, handler, folder.info("1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine.Stop();
    ASSERT_EQ(handler.waitForEnd(), 0);
    expectOneTerminal(handler);
    EXPECT_TRUE(folder.holds(1));
}

TEST_F(UpdaterFlow, TheQaMarkerAsksForTheQaVersion)
{
    folder.setQa(3);
    QFile marker(folder.root() + "/qa_test_goodjob");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    LibVex::lastVersionInfo reported{};
    ASSERT_EQ(updatertest::runUpdate(folder, handler, "1", &reported), 22);
    EXPECT_EQ(folder.requests("patch", "get_qa_version"), 1);
    EXPECT_EQ(folder.requests("patch", "get_live_version"), 0);
    EXPECT_EQ(folder.requests("download", "/tovi_9/9_3.json"), 2); // the document and its signature
    EXPECT_EQ(reported.version_no, 3 + 151515);
    QFile::remove(folder.root() + "/qa_test_goodjob");
    EXPECT_TRUE(folder.holds(3));
}

} // namespace
