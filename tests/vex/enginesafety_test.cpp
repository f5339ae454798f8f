#include "smalldisk.h"
#include "vexgame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

using vextest::RecordingHandler;
using vextest::SmallDisk;
using vextest::VexGame;

namespace {

bool has(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Every file below folder, the work folder of the engine left out.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains("/__map/"))
            files << path.mid(folder.size());
    }
    return files;
}

// Keeps only folder's record; a claimed size other than 0 replaces its "ori_size".
void keepOnly(VexGame& game, const QString& folder, qint64 claimedSize = 0)
{
    game.editMeta(2, [&](QJsonObject& meta) {
        QJsonArray kept;
        for (const QJsonValue& value : meta.value("files").toArray()) {
            QJsonObject record = value.toObject();
            if (record.value("folder").toString() != folder)
                continue;
            if (claimedSize > 0)
                record["ori_size"] = QString::number(claimedSize);
            kept.append(record);
        }
        meta["files"] = kept;
    });
}

// A download server whose every answer streams on and on. Each answer stops after kCap bytes
// so a client that never stops reading still sees an end.
class EndlessServer
{
public:
    static constexpr size_t kCap = 128 * 1024 * 1024;

    EndlessServer()
    {
        m_server.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kCap)
                    return false;
                static const std::string chunk(64 * 1024, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port > 0)
            m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~EndlessServer()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    bool started() const { return m_port > 0; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
};

} // namespace

TEST(EngineSafety, APayloadLongerThanItsRecordIsCutOffAndRefusedAsASizeError)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    EndlessServer downloads;
    ASSERT_TRUE(downloads.started());
    keepOnly(game, "/game.exe");
    LibVex::VexInfo info = game.info();
    const QByteArray base = (downloads.origin() + "/game").toLatin1();
    std::memset(info.download_url, 0, sizeof info.download_url);
    std::strncpy(info.download_url, base.constData(), sizeof info.download_url - 1);

    QDir().mkpath(game.root() + "/__map/tmp");
    vextest::LargestFileWatch payloads(game.root() + "/__map/tmp");

    RecordingHandler handler;
    EXPECT_EQ(vextest::runOnce(game, handler, info), 0);
    // The payload of game.exe is about 300 KiB; nothing near the server's flood reaches the disk.
    EXPECT_LT(payloads.stop(), 1024 * 1024);
    EXPECT_EQ(handler.terminalCount(), 1);
    EXPECT_TRUE(has(handler.errorCodes(), 50001));
    EXPECT_FALSE(QFile::exists(game.root() + "/game.exe"));
}

TEST(EngineSafety, AMetaRecordLeavingTheRootIsRefusedAndNothingIsWritten)
{
    const char* folders[] = {"../../x", "/data/../../../x", "/C:/x", "C:\\x", "//server/share/x", "\\\\server\\x",
                             "/__map/tmp/x", "/./x", ""};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        VexGame game;
        ASSERT_TRUE(game.started());
        game.addRecord(2, folder);
        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(has(handler.errorCodes(), 50006));
        EXPECT_TRUE(filesBelow(game.root()).isEmpty());
        EXPECT_FALSE(QFile::exists(game.env.root() + "/x"));
        EXPECT_EQ(game.platform->recorder().count("download"), 1); // the meta document only
    }
}

TEST(EngineSafety, ALinkOutOfTheRootIsNotFollowed)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    const QString outside = game.env.root() + "/outside";
    QDir().mkpath(outside);
    QDir().mkpath(game.root());
    ASSERT_TRUE(QFile::link(outside, game.root() + "/link"));
    game.editMeta(2, [&](QJsonObject& meta) {
        QJsonArray files = meta.value("files").toArray();
        for (const QJsonValue& value : files) {
            QJsonObject record = value.toObject();
            if (record.value("folder").toString() == "/readme") {
                record["folder"] = "/link/evil.txt";
                record["num"] = "999";
                files.append(record);
                break;
            }
        }
        meta["files"] = files;
    });
    // The server would hand the file out, so only the engine stands in the way.
    QDir().mkpath(game.patchFolder() + "/7/1/link");
    QFile::copy(game.patchFolder() + "/7/1/readme.gz", game.patchFolder() + "/7/1/link/evil.txt.gz");

    RecordingHandler handler;
    EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
    EXPECT_TRUE(has(handler.errorCodes(), 80000));
    EXPECT_TRUE(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(EngineSafety, AFileMissingAfterTheUpdateFailsTheFinalCheck)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    game.setLive(1);
    RecordingHandler first;
    ASSERT_EQ(vextest::runOnce(game, first, game.info()), 22);
    ASSERT_TRUE(QFile::remove(game.root() + "/readme")); // unchanged in version 2, so not fetched
    game.setLive(2);
    RecordingHandler handler;
    EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
    EXPECT_TRUE(has(handler.errorCodes(), 80002));
    EXPECT_TRUE(handler.sawState(19));
    EXPECT_TRUE(handler.sawState(20));
    EXPECT_EQ(handler.terminalCount(), 1);
}

TEST(EngineSafety, AFullDiskEndsTheRunWithAWriteError)
{
    struct Case
    {
        const char* name;
        const char* file;
        qint64 claimedSize; // a large file's payload goes through the work folder
        int expectedError;
    } cases[] = {
        {"a payload that does not fit ends with 50004", "/game.exe", qint64(64) << 20, 50004},
        {"a decompressed file that does not fit ends with 60004", "/data/zeros.bin", 0, 60004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        SmallDisk disk(game.root(), "128k");
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        keepOnly(game, c.file, c.claimedSize);
        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(has(handler.errorCodes(), c.expectedError));
        EXPECT_FALSE(QFile::exists(game.root() + c.file));
    }
}
