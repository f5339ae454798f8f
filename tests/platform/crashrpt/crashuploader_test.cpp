#include "platform/crashrpt/crashuploader.h"

#include "tempenv.h"
#include "testplatform/testplatform.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using quarn::crash::CrashUploader;

void writeReport(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

testplatform::TestPlatform::Options fixtureOptions(const quarn::test::TempEnv& env)
{
    testplatform::TestPlatform::Options options;
    options.fixturesDir = env.root() + QStringLiteral("/fixtures");
    return options;
}

class CrashUploaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform.start());
        folder = env.root() + QStringLiteral("/log");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Runs one upload round and answers (sent, failed).
    std::pair<int, int> uploadRound(const QUrl& collector)
    {
        CrashUploader uploader;
        QSignalSpy done(&uploader, &CrashUploader::finished);
        EXPECT_TRUE(uploader.uploadPending(folder, collector));
        if (done.isEmpty()) {
            EXPECT_TRUE(done.wait(10000));
        }
        if (done.isEmpty())
            return {-1, -1};
        return {done.first().at(0).toInt(), done.first().at(1).toInt()};
    }

    quarn::test::TempEnv env;
    testplatform::TestPlatform platform{fixtureOptions(env)};
    QString folder;
};

TEST_F(CrashUploaderTest, EachReportGoesOutOnceAsItStands)
{
    const QByteArray first = "Application: QUARN.exe\nVersion: 116\nUpload: x\nSignal: 11\nBacktrace:\n";
    const QByteArray second = "Application: QUARN.exe\nVersion: 116\nUpload: x\nSignal: 6\nBacktrace:\n";
    writeReport(folder + "/crash_10_1.txt", first);
    writeReport(folder + "/crash_11_2.txt", second);
    writeReport(folder + "/quarn.log", "not a report");
    const QUrl collector(platform.httpOrigin() + QStringLiteral("/upload"));

    EXPECT_EQ(uploadRound(collector), std::make_pair(2, 0));
    const auto records = platform.recorder().records("crashupload");
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).body, first) << "the report's own bytes, nothing added";
    EXPECT_EQ(records.at(1).body, second);
    EXPECT_TRUE(CrashUploader::pendingReports(folder).isEmpty());
    EXPECT_TRUE(QFile::exists(folder + "/quarn.log")) << "only reports are touched";

    EXPECT_EQ(uploadRound(collector), std::make_pair(0, 0)) << "the next start sends nothing again";
    EXPECT_EQ(platform.recorder().records("crashupload").size(), 2);
}

TEST_F(CrashUploaderTest, AReportTheCollectorRefusedWaitsForTheNextStart)
{
    writeReport(folder + "/crash_12_3.txt", "Signal: 11\n");
    EXPECT_EQ(uploadRound(QUrl(platform.httpOrigin() + QStringLiteral("/no-collector-here"))), std::make_pair(0, 1));
    EXPECT_EQ(CrashUploader::pendingReports(folder).size(), 1);
    EXPECT_EQ(uploadRound(QUrl(platform.httpOrigin() + QStringLiteral("/upload"))), std::make_pair(1, 0));
}

TEST_F(CrashUploaderTest, OnlyWebAddressesAreUsed)
{
    writeReport(folder + "/crash_13_4.txt", "Signal: 11\n");
    CrashUploader uploader;
    for (const char* address : {"file:///tmp/collector", "", "ftp://127.0.0.1/upload"})
        EXPECT_FALSE(uploader.uploadPending(folder, QUrl(QString::fromLatin1(address)))) << address;
    EXPECT_EQ(CrashUploader::pendingReports(folder).size(), 1);
}

} // namespace
