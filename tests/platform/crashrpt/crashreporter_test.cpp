#include "platform/crashrpt/crashreporter.h"

#include "tempenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using quarn::crash::CrashInfo;
using quarn::crash::CrashReporter;

// Dies of the signal in a child process with the reporter installed; returns how it ended.
int crashChild(const CrashInfo& info, int signalNumber)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (CrashReporter::install(info) != 0)
            ::_exit(3);
        ::raise(signalNumber);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

QStringList reports(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("crash_*.txt")}, QDir::Files);
}

TEST(CrashReporterTest, AFatalSignalLeavesOneReportAndStillEndsTheProcess)
{
    quarn::test::TempEnv env;
    const int signalsToTest[] = {SIGSEGV, SIGABRT, SIGFPE};
    for (const int signalNumber : signalsToTest) {
        const QString folder = env.root() + QStringLiteral("/log%1").arg(signalNumber);
        const CrashInfo info{"QUARN.exe", "116", "https://crash.example/upload?token=secret#x", folder};
        const int status = crashChild(info, signalNumber);
        ASSERT_TRUE(WIFSIGNALED(status)) << signalNumber;
        EXPECT_EQ(WTERMSIG(status), signalNumber) << "the signal still ends the process";
        const QStringList files = reports(folder);
        ASSERT_EQ(files.size(), 1) << signalNumber;
        QFile report(folder + "/" + files.first());
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        EXPECT_TRUE(text.startsWith("Application: QUARN.exe\nVersion: 116\nUpload: https://crash.example/upload\n"))
            << text.constData();
        EXPECT_TRUE(text.contains(QStringLiteral("Signal: %1\n").arg(signalNumber).toUtf8()));
        EXPECT_FALSE(text.contains("secret")) << "the address loses its query";
        EXPECT_TRUE(text.contains("Backtrace:"));
        EXPECT_EQ(report.permissions() & (QFile::ReadOther | QFile::ReadGroup), 0) << "the report is the user's own";
    }
}

TEST(CrashReporterTest, InstallAndUninstallPairUp)
{
    quarn::test::TempEnv env;
    const CrashInfo info{"QUARN.exe", "116", "", env.root() + "/log"};
    ASSERT_EQ(CrashReporter::install(info), 0);
    EXPECT_TRUE(CrashReporter::isInstalled());
    EXPECT_NE(CrashReporter::install(info), 0) << "one reporter per process";
    EXPECT_FALSE(CrashReporter::lastErrorMessage().isEmpty());
    EXPECT_EQ(CrashReporter::uninstall(), 0);
    EXPECT_FALSE(CrashReporter::isInstalled());
    EXPECT_NE(CrashReporter::uninstall(), 0);
    EXPECT_NE(CrashReporter::install({"QUARN.exe", "116", "", ""}), 0) << "no folder to write to";
}

} // namespace
