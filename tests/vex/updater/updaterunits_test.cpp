#include "tempenv.h"

#include "platform/vexcore/ed25519.h"
#include "vex/qaliveinfoparser.h"
#include "vex/swapjournal.h"
#include "vex/updater/metasignature.h"
#include "vex/zlibinterface.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <sstream>

namespace {

std::string readAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the next run does first: undo a swap the journal in root's work folder left unfinished.
bool recoverIn(const QString& root)
{
    LibVex::SwapJournal journal(LibVex::PathGuard(root.toStdString()), (root + "/__map").toStdString());
    return journal.Recover();
}

// The library leaves exactly the facade and the callback base, as LibVex does, without
// GetErrorList, and nothing of zlib.
TEST(UpdaterLibrary, ExportsTheFacadeAndCallbackBaseOnly)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "-C", quarn::test::buildDir() + "/lib/libLibAUVex.so"});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QSet<QString> names;
    bool zlib = false;
    const QRegularExpression line(R"(^\S+ \S (.*)$)");
    for (const QString& text : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.match(text).captured(1);
        zlib = zlib || name.startsWith("inflate") || name.startsWith("deflate") || name.startsWith("gz")
               || name.startsWith("unz") || name.startsWith("zip");
        if (name.contains("LibVex::") && !name.startsWith("typeinfo"))
            names.insert(name);
    }
    const QString f = "LibVex::LibVexFacade::";
    const QString h = "LibVex::LibVexCallBackHandler::";
    const QSet<QString> expected{
        f + "LibVexFacade()", f + "LibVexFacade(LibVex::LibVexFacade const&)", f + "~LibVexFacade()",
        f + "operator=(LibVex::LibVexFacade const&)", "vtable for LibVex::LibVexFacade",
        f + "SetInfo(LibVex::VexInfo&)", f + "SetCallBack(LibVex::LibVexCallBackHandler*)", f + "Start()",
        f + "Pause()", f + "Resume()", f + "Stop()", f + "GetRegServiceCode(char const*)",
        f + "ResetRegServiceCode(char const*)", f + "GetLastVersionInfo()",
        h + "LibVexCallBackHandler()", h + "LibVexCallBackHandler(LibVex::LibVexCallBackHandler const&)",
        h + "~LibVexCallBackHandler()", h + "operator=(LibVex::LibVexCallBackHandler const&)",
        "vtable for LibVex::LibVexCallBackHandler", h + "OnState(LibVex::downloadState)",
        h + "OnReceiveMetaData(bool, char const*, int)", h + "OnDownloadState(long, long, long)",
        h + "OnCompleteState(long, long)", h + "OnUnZipResult(bool, char const*, int, long, long)",
        h + "OnDiffDecodeResult(bool, char const*, int)", h + "OnError(LibVex::errorCode, char const*)",
        h + "OnDebug(char const*)"};
    EXPECT_EQ(expected.size(), 27);
    EXPECT_EQ(names, expected) << QStringList(names.values()).join("\n").toStdString();
    EXPECT_FALSE(zlib);
}

struct Reply
{
    const char* name;
    const char* json;
    bool parses;
    const char* version;
    const char* address; // the start of the meta address
    bool qa;
};

void PrintTo(const Reply& c, std::ostream* os) { *os << c.name; }

class LatestVersionReply : public ::testing::TestWithParam<Reply>
{
};

TEST_P(LatestVersionReply, IsReadInDocumentOrder)
{
    const Reply& c = GetParam();
    LibVex::QaLiveInfoParser parser("https://qa.example/game/tovi_");
    ASSERT_EQ(parser.LoadText(c.json), c.parses);
    if (!c.parses)
        return;
    EXPECT_EQ(parser.liveVersion, c.version);
    EXPECT_EQ(parser.metaAddress.rfind(c.address, 0), 0u) << parser.metaAddress;
    EXPECT_EQ(parser.SawQaVersion(), c.qa);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LatestVersionReply,
    ::testing::Values(
        Reply{"Live",
              R"({"result":"0","message":"OK","value":{"service_code":"9","live_version":"4","live_project_url":"https://a/m.json"}})",
              true, "4", "https://a/m.json?", false},
        Reply{"QaWithoutAddress", R"({"result":"0","message":"OK","value":{"service_code":"9","qa_version":"5"}})",
              true, "5", "https://qa.example/game/tovi_9/9_5.json", true},
        Reply{"QaAfterLive",
              R"({"result":"0","message":"OK","value":{"service_code":"9","live_version":"4","qa_version":"5","live_project_url":"https://a/m.json"}})",
              true, "5", "https://qa.example/game/tovi_9/9_5.json", true},
        Reply{"LiveAfterQa",
              R"({"result":"0","message":"OK","value":{"service_code":"9","qa_version":"5","live_version":"4"}})", true,
              "4", "https://qa.example/game/tovi_9/9_4.json", true},
        Reply{"ServiceCodeEncoded", R"({"result":"0","message":"OK","value":{"service_code":"../x","qa_version":"5"}})",
              true, "5", "https://qa.example/game/tovi_..%2Fx/..%2Fx_5.json", true},
        Reply{"NotOk", R"({"result":"0","message":"NO","value":{"qa_version":"5"}})", false, "", "", false},
        Reply{"ResultNotZero", R"({"result":"1","message":"OK","value":{"qa_version":"5"}})", false, "", "", false},
        Reply{"LiveWithoutAddress", R"({"result":"0","message":"OK","value":{"live_version":"4"}})", false, "", "",
              false},
        Reply{"VersionNotANumber", R"({"result":"0","message":"OK","value":{"qa_version":"5a"}})", false, "", "",
              false},
        Reply{"NotJson", "<html>", false, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MetaSignature, TheSignatureLiesBesideTheDocument)
{
    EXPECT_EQ(LibVex::MetaSignature::SignatureAddress("https://h/g/9/2/meta.json?123"),
              "https://h/g/9/2/meta.json.sig?123");
    EXPECT_EQ(LibVex::MetaSignature::SignatureAddress("https://h/tovi_9/9_2.json"), "https://h/tovi_9/9_2.json.sig");
}

TEST(MetaSignature, OnlyTheUpdateKeysSignatureOfTheExactBytesCounts)
{
    quarn::test::TempEnv env;
    std::string key, publicKey, otherKey, otherPublic;
    ASSERT_TRUE(VexCore::Ed25519::generate(key, publicKey));
    ASSERT_TRUE(VexCore::Ed25519::generate(otherKey, otherPublic));
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", env.writeFile("update.pub.pem", QByteArray::fromStdString(publicKey)).toLocal8Bit());
    const std::string document = R"({"files":[]})";
    const std::string signature = VexCore::Ed25519::sign(key, document);
    EXPECT_TRUE(LibVex::MetaSignature::Verify(document, signature));
    EXPECT_TRUE(LibVex::MetaSignature::Verify(document, signature + "\n"));
    EXPECT_FALSE(LibVex::MetaSignature::Verify(document + " ", signature));
    EXPECT_FALSE(LibVex::MetaSignature::Verify(document, VexCore::Ed25519::sign(otherKey, document)));
    for (const std::string& bad : {std::string(), std::string("AAAA"), signature.substr(4), std::string(200, '=')})
        EXPECT_FALSE(LibVex::MetaSignature::Verify(document, bad));
    // A key setting that names no readable key trusts nothing.
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", (env.root() + "/missing.pem").toLocal8Bit());
    EXPECT_FALSE(LibVex::MetaSignature::Verify(document, signature));
}

struct Marker
{
    const char* name;
    bool release;
    enum { None, Empty, Folder, Grant, ForeignGrant, GrantOfOtherText } kind;
    bool honoured;
};

void PrintTo(const Marker& c, std::ostream* os) { *os << c.name; }

class QaMarker : public ::testing::TestWithParam<Marker>
{
};

TEST_P(QaMarker, SwitchesOnlyTestBuildsOrWithASignedGrant)
{
    const Marker& c = GetParam();
    quarn::test::TempEnv env;
    std::string key, publicKey, otherKey, otherPublic;
    ASSERT_TRUE(VexCore::Ed25519::generate(key, publicKey));
    ASSERT_TRUE(VexCore::Ed25519::generate(otherKey, otherPublic));
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", env.writeFile("update.pub.pem", QByteArray::fromStdString(publicKey)).toLocal8Bit());
    const QString marker = env.root() + "/qa_test_goodjob";
    switch (c.kind) {
    case Marker::None: break;
    case Marker::Empty: env.writeFile("qa_test_goodjob", QByteArray()); break;
    case Marker::Folder: QDir().mkpath(marker); break;
    case Marker::Grant:
        env.writeFile("qa_test_goodjob", QByteArray::fromStdString(VexCore::Ed25519::sign(key, "qa_test_goodjob")));
        break;
    case Marker::ForeignGrant:
        env.writeFile("qa_test_goodjob", QByteArray::fromStdString(VexCore::Ed25519::sign(otherKey, "qa_test_goodjob")));
        break;
    case Marker::GrantOfOtherText:
        env.writeFile("qa_test_goodjob", QByteArray::fromStdString(VexCore::Ed25519::sign(key, "qa")));
        break;
    }
    EXPECT_EQ(LibVex::MetaSignature::QaHonoured(marker.toStdString(), c.release), c.honoured);
}

INSTANTIATE_TEST_SUITE_P(Cases, QaMarker,
                         ::testing::Values(Marker{"TestBuildWithout", false, Marker::None, false},
                                           Marker{"TestBuildEmpty", false, Marker::Empty, true},
                                           Marker{"TestBuildFolder", false, Marker::Folder, true},
                                           Marker{"ReleaseWithout", true, Marker::None, false},
                                           Marker{"ReleaseEmpty", true, Marker::Empty, false},
                                           Marker{"ReleaseFolder", true, Marker::Folder, false},
                                           Marker{"ReleaseGrant", true, Marker::Grant, true},
                                           Marker{"ReleaseForeignGrant", true, Marker::ForeignGrant, false},
                                           Marker{"ReleaseGrantOfOtherText", true, Marker::GrantOfOtherText, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QaMarker, VexpackWritesTheGrantOfAReleaseBuild)
{
    quarn::test::TempEnv env;
    std::string key, publicKey;
    ASSERT_TRUE(VexCore::Ed25519::generate(key, publicKey));
    const QString keyFile = env.writeFile("update_key.pem", QByteArray::fromStdString(key));
    env.setEnv("LIBAUVEX_PUBLIC_KEY_FILE", env.writeFile("update.pub.pem", QByteArray::fromStdString(publicKey)).toLocal8Bit());
    const QString marker = env.root() + "/client/qa_test_goodjob";
    QDir().mkpath(env.root() + "/client");
    QProcess vexpack;
    vexpack.start(quarn::test::binDir() + "/vexpack", {"--sign-key", keyFile, "--qa-grant", marker});
    ASSERT_TRUE(vexpack.waitForFinished(30000));
    ASSERT_EQ(vexpack.exitCode(), 0) << vexpack.readAllStandardError().toStdString();
    EXPECT_TRUE(LibVex::MetaSignature::QaHonoured(marker.toStdString(), true));
}

// A swap cut short after any number of its renames is undone by the next run's recovery;
// a committed one is kept.
class SwapRecovery : public ::testing::TestWithParam<int>
{
};

TEST_P(SwapRecovery, UndoesEveryRenameOfAnUncommittedSwap)
{
    quarn::test::TempEnv env;
    const QString root = env.root() + "/client";
    const int renames = GetParam();
    env.writeFile("client/a.txt", "old a");
    env.writeFile("client/b/c.txt", "old c");
    env.writeFile("client/b/c.txt_old", "from an earlier run");
    env.writeFile("client/__map/tmp/1.out", "new a");
    env.writeFile("client/__map/tmp/2.out", "new c");
    env.writeFile("client/__map/tmp/3.out", "new d");
    env.writeFile("client/__map/tmp/4.out", "new e");
    // The steps of the swap as the engine takes them, in order ("+" makes a folder).
    QFile::remove(root + "/b/c.txt_old");
    const QStringList steps{"+p",
                            "+p/q",
                            "a.txt=a.txt_old",
                            "__map/tmp/1.out>a.txt",
                            "b/c.txt=b/c.txt_old",
                            "__map/tmp/2.out>b/c.txt",
                            "__map/tmp/3.out>d.dat",
                            "__map/tmp/4.out>p/q/e.dat"};
    for (int i = 0; i < renames && i < steps.size(); ++i) {
        if (steps[i].startsWith('+')) {
            ASSERT_TRUE(QDir().mkdir(root + "/" + steps[i].mid(1)));
            continue;
        }
        if (steps[i].contains('=')) { // a second name kept for the undo
            const QStringList keep = steps[i].split('=');
            ASSERT_EQ(::link((root + "/" + keep[0]).toLocal8Bit().constData(),
                             (root + "/" + keep[1]).toLocal8Bit().constData()),
                      0);
            continue;
        }
        const QStringList move = steps[i].split('>');
        ASSERT_EQ(std::rename((root + "/" + move[0]).toLocal8Bit().constData(),
                              (root + "/" + move[1]).toLocal8Bit().constData()),
                  0);
        // One rename over the target: no instant without the file.
        EXPECT_TRUE(QFile::exists(root + "/a.txt") && QFile::exists(root + "/b/c.txt"));
    }
    const bool committed = renames > steps.size();
    env.writeFile("client/__map/__swap.out",
                  QByteArray("plan\nd p\nd p/q\n1 a.txt\n1 b/c.txt\n0 d.dat\n0 p/q/e.dat\nswap\n")
                      + (committed ? "commit\n" : ""));
    ASSERT_TRUE(recoverIn(root));
    EXPECT_FALSE(QFile::exists(root + "/__map/__swap.out"));
    EXPECT_EQ(readAll(root + "/a.txt"), committed ? "new a" : "old a");
    EXPECT_EQ(readAll(root + "/b/c.txt"), committed ? "new c" : "old c");
    EXPECT_EQ(QFile::exists(root + "/d.dat"), committed);
    EXPECT_FALSE(QFile::exists(root + "/a.txt_old")) << "a committed swap drops its kept copies too";
    EXPECT_FALSE(QFile::exists(root + "/b/c.txt_old"));
    EXPECT_EQ(QFileInfo(root + "/p").isDir(), committed);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SwapRecovery, ::testing::Range(0, 10));

TEST(SwapRecovery, AJournalCutBeforeItsPlanEndedTouchesNothing)
{
    quarn::test::TempEnv env;
    const QString root = env.root() + "/client";
    env.writeFile("client/a.txt", "old a");
    env.writeFile("client/a.txt_old", "older a");
    env.writeFile("client/__map/__swap.out", "plan\n1 a.txt\n0 ../../outside\n");
    ASSERT_TRUE(recoverIn(root));
    EXPECT_EQ(readAll(root + "/a.txt"), "old a");
    EXPECT_EQ(readAll(root + "/a.txt_old"), "older a");
}

TEST(SwapRecovery, PathsOfTheJournalStayInsideTheFolder)
{
    quarn::test::TempEnv env;
    const QString root = env.root() + "/client";
    env.writeFile("outside", "not ours");
    env.writeFile("client/a.txt", "a");
    env.writeFile("client/__map/__swap.out", "plan\n0 ../outside\n0 /../outside\nswap\n");
    ASSERT_TRUE(recoverIn(root));
    EXPECT_EQ(readAll(env.root() + "/outside"), "not ours");
}

TEST(SwapRecovery, WhatCannotBeUndoneYetStaysJournalledForTheNextTry)
{
    quarn::test::TempEnv env;
    const QString root = env.root() + "/client";
    env.writeFile("client/a.txt_old", "old a");
    env.writeFile("client/a.txt/in the way", "x"); // a folder where the file goes back
    env.writeFile("client/__map/__swap.out", "plan\n1 a.txt\nswap\n");
    EXPECT_FALSE(recoverIn(root));
    EXPECT_TRUE(QFile::exists(root + "/__map/__swap.out"));
    ASSERT_TRUE(QDir(root + "/a.txt").removeRecursively());
    EXPECT_TRUE(recoverIn(root));
    EXPECT_EQ(readAll(root + "/a.txt"), "old a");
    EXPECT_FALSE(QFile::exists(root + "/__map/__swap.out"));
}

TEST(SwapRecovery, AWorkFolderThatIsALinkIsNotRead)
{
    quarn::test::TempEnv env;
    const QString root = env.root() + "/client";
    env.writeFile("client/a.txt", "new a");
    env.writeFile("client/a.txt_old", "old a");
    env.writeFile("elsewhere/__swap.out", "plan\n1 a.txt\nswap\n");
    ASSERT_TRUE(QFile::link(env.root() + "/elsewhere", root + "/__map"));
    recoverIn(root);
    EXPECT_EQ(readAll(root + "/a.txt"), "new a");
    EXPECT_TRUE(QFile::exists(env.root() + "/elsewhere/__swap.out"));
}

TEST(UpdaterGzip, EmptyAndTruncatedInputEndWithAResult)
{
    quarn::test::TempEnv env;
    LibVex::ZlibInterface zlib;
    const QString empty = env.writeFile("empty", QByteArray());
    ASSERT_EQ(zlib.Deflate(empty.toStdString(), (env.root() + "/empty.gz").toStdString()), 0);
    ASSERT_EQ(zlib.Inflate((env.root() + "/empty.gz").toStdString(), (env.root() + "/empty.out").toStdString()), 0);
    EXPECT_EQ(QFileInfo(env.root() + "/empty.out").size(), 0);

    const QString big = env.writeFile("big", QByteArray(3 << 20, 'q'));
    ASSERT_EQ(zlib.Deflate(big.toStdString(), (env.root() + "/big.gz").toStdString()), 0);
    QFile packed(env.root() + "/big.gz");
    ASSERT_TRUE(packed.open(QIODevice::ReadWrite));
    packed.resize(packed.size() / 2);
    packed.close();
    EXPECT_NE(zlib.Inflate((env.root() + "/big.gz").toStdString(), (env.root() + "/big.out").toStdString()), 0);
}

} // namespace
