// Built into the tests of both engines (LibVex and its updater build LibAUVex).
#include "recordinghandler.h"
#include "tempenv.h"

#include "vex/libvexfacade.h"
#include "vex/pathguard.h"
#include "vex/regmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kRequestSetup = 50000; // the engine's result for an unusable install root

LibVex::VexInfo recordFor(const char* root)
{
    LibVex::VexInfo info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.version, "1", sizeof info.version - 1);
    std::strncpy(info.root_folder, root, sizeof info.root_folder - 1);
    info.service_code = 10008;
    // Nothing answers there: a run that got past its root would end with a network error.
    std::strncpy(info.patch_api_url, "https://127.0.0.1:1/apiv1", sizeof info.patch_api_url - 1);
    std::strncpy(info.download_url, "https://127.0.0.1:1/game", sizeof info.download_url - 1);
    return info;
}


} // namespace

TEST(InstallRoot, TheFilesystemRootAndAnEmptyTextAreNoInstallRoot)
{
    quarn::test::TempEnv env;
    const std::string t = env.root().toStdString();
    ASSERT_TRUE(QFile::link("/", env.root() + "/rootlink"));
    const struct
    {
        std::string root;
        bool usable;
    } rows[] = {
        {"", false},          {"/", false},          {"//", false},
        {"/.", false},        {"/tmp/..", false},     {t + "/rootlink", false},
        {t + "/rootlink/", false}, {t + "/program", true}, {t + "/program/", true},
        {t + "/not/made/yet/", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LibVex::PathGuard::UsableRoot(row.root), row.usable) << "\"" << row.root << "\"";
}

// Without the kernel's answer the engine has no program folder; its manifest must then not be
// read or written relative to whatever the current folder is.
TEST(InstallRoot, WithoutAProgramFolderNoManifestOpens)
{
    quarn::test::TempEnv env;
    LibVex::RegManager manifest;
    EXPECT_FALSE(manifest.Open(std::string(), 10008, "live"));
    EXPECT_TRUE(manifest.Open(env.root().toStdString(), 10008, "live"));
}

// Started by the test below in a private mount namespace, where "/" is read-only and /tmp a
// fresh tmpfs: an engine that took the root anyway could neither write there nor reach the
// machine's /tmp.
TEST(InstallRootChild, TheEngineRefusesTheFilesystemRootAndAnEmptyText)
{
    if (qEnvironmentVariable("QUARN_INSTALL_ROOT_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "run by InstallRoot.AnEngineRefusesTheFilesystemRootBeforeItLocksOrWritesThere";
    for (const char* root : {"/", "", "//"}) {
        SCOPED_TRACE(root);
        vextest::RecordingHandler handler;
        LibVex::LibVexFacade engine;
        vextest::startEngine(engine, handler, recordFor(root));
        EXPECT_EQ(handler.waitForEnd(30000), 0) << "the run ends as a failed one";
        const auto errors = handler.errors();
        ASSERT_EQ(errors.size(), 1u) << "one error, and nothing after it: no lock, no work folder, no request";
        EXPECT_EQ(errors.front().first, kRequestSetup) << "the invalid-folder result";
        EXPECT_NE(errors.front().second.find("install root is"), std::string::npos) << errors.front().second;
    }
    EXPECT_FALSE(QFileInfo::exists("/__map"));
}

TEST(InstallRoot, AnEngineRefusesTheFilesystemRootBeforeItLocksOrWritesThere)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUARN_INSTALL_ROOT_CHILD", "1");
    child.setProcessEnvironment(environment);
    const QString script = QStringLiteral(
        "mount -t tmpfs tmpfs /tmp && mount -o remount,bind,ro / || exit 77\n"
        "exec \"$0\" --gtest_filter=InstallRootChild.*");
    child.start("unshare", {"-m", "--propagation", "private", "sh", "-c", script,
                            QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(90000));
    const QByteArray output = child.readAll();
    if (child.exitCode() == 77 || output.contains("unshare failed"))
        GTEST_SKIP() << "no private mount namespace here: " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
