#include "vexgame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <openssl/sha.h>
#include <thread>

using vextest::RecordingHandler;
using vextest::VexGame;

namespace {

bool has(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Path and content of every file below folder.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[path.mid(folder.size())] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
    }
    return files;
}

// Keeps only the record of folder in version's meta document and lets edit change it.
void keepOnly(VexGame& game, int version, const QString& folder, const std::function<void(QJsonObject&)>& edit)
{
    game.editMeta(version, [&](QJsonObject& meta) {
        QJsonArray kept;
        for (const QJsonValue& value : meta.value("files").toArray()) {
            QJsonObject record = value.toObject();
            if (record.value("folder").toString() == folder) {
                edit(record);
                kept.append(record);
            }
        }
        meta["files"] = kept;
    });
}

// A gzip stream of size zero bytes: tiny on the wire, huge once inflated.
QByteArray gzipOfZeros(qint64 size)
{
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> out(1 << 20);
    QByteArray packed;
    for (qint64 left = size; left >= 0;) {
        const size_t n = static_cast<size_t>(std::min<qint64>(left, zeros.size()));
        left -= static_cast<qint64>(n);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(n);
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(out.data()), static_cast<int>(out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return packed;
}

QString sha256Hex(const QByteArray& data)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()), digest);
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex();
}

} // namespace

TEST(EngineHostile, ARecordBeyondThePathLimitsRefusesTheDocumentAndTheProcessLives)
{
    QString deep;
    while (deep.size() < 5000)
        deep += "/folder_of_a_deep_tree";
    const QString cases[] = {deep + "/file.dat", "/data/" + QString(300, 'n'), "/" + QString(300, 'n') + "/x"};
    for (const QString& folder : cases) {
        SCOPED_TRACE(folder.size());
        VexGame game;
        ASSERT_TRUE(game.started());
        game.addRecord(2, folder);
        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(has(handler.errorCodes(), 50006));
        EXPECT_EQ(game.platform->recorder().count("download"), 1); // the meta document only
        EXPECT_FALSE(QDir(game.root() + "/data").exists());
    }
}

TEST(EngineHostile, AWorkFolderThatIsALinkIsRefusedAndNothingOutsideIsTouched)
{
    const char* linked[] = {"__map", "__map/tmp"};
    for (const char* name : linked) {
        SCOPED_TRACE(name);
        VexGame game;
        ASSERT_TRUE(game.started());
        const QString outside = game.env.root() + "/outside";
        game.env.writeFile("outside/tmp/precious.txt", "keep me");
        game.env.writeFile("outside/__d.out", "2 1\n");
        QDir().mkpath(QFileInfo(game.root() + "/" + name).absolutePath());
        ASSERT_TRUE(QFile::link(outside, game.root() + "/" + name));
        const auto before = snapshot(outside);

        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(has(handler.errorCodes(), 80001));
        EXPECT_EQ(snapshot(outside), before);
        EXPECT_EQ(game.platform->recorder().count("patch"), 0); // refused before asking anything
        EXPECT_FALSE(QFile::exists(game.root() + "/game.exe"));
    }
}

TEST(EngineHostile, AnInflateBombStopsAtTheRecordsSize)
{
    struct Case
    {
        const char* name;
        qint64 claimed; // the record's size of the inflated file
    } cases[] = {
        {"a small file, inflated in memory", 1000},
        {"a large file, inflated through the work folder", qint64(48) << 20},
    };
    const QByteArray bomb = gzipOfZeros(qint64(256) << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        // The hash of the payload is right: only its inflated size gives it away.
        keepOnly(game, 2, "/game.exe", [&](QJsonObject& record) {
            record["type"] = "F";
            record["zip"] = "gz";
            record["ori_size"] = QString::number(c.claimed);
            record["zip_size"] = QString::number(bomb.size());
            record["zip_hex"] = sha256Hex(bomb);
        });
        QFile payload(game.patchFolder() + "/7/2/game.exe.gz");
        ASSERT_TRUE(payload.open(QIODevice::WriteOnly | QIODevice::Truncate));
        payload.write(bomb);
        payload.close();
        QDir().mkpath(game.root() + "/__map/tmp");
        vextest::LargestFileWatch products(game.root() + "/__map/tmp");

        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
        EXPECT_LT(products.stop(), c.claimed + (4 << 20));
        EXPECT_TRUE(has(handler.errorCodes(), 60001));
        EXPECT_TRUE(has(handler.errorCodes(), 80000));
        EXPECT_FALSE(QFile::exists(game.root() + "/game.exe"));
    }
}

TEST(EngineHostile, EveryApiRequestIsRetriedAfterAReset)
{
    struct Case
    {
        const char* name;
        const char* path;  // the request that is cut
        int times;         // 0: every time
        int expectedState;
        int expectedRequests;
    } cases[] = {
        {"the latest-version request", "/apiv1/get_live_version", 3, 22, 4},
        {"the version-list request", "/apiv1/get_version_list", 3, 22, 4},
        {"a listed version's meta document", "/7/2/meta.json", 3, 22, 4},
        {"the live meta document", "/7/3/meta.json", 3, 22, 4},
        {"a latest-version request cut every time", "/apiv1/get_live_version", 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        game.setLive(1);
        RecordingHandler first;
        ASSERT_EQ(vextest::runOnce(game, first, game.info()), 22);
        game.setLive(3);
        game.platform->recorder().clearAll();
        QJsonObject rule{{"kind", "cut"}, {"bytes", 0}};
        if (c.times > 0)
            rule["times"] = c.times;
        game.setFaults(QJsonObject{{c.path, rule}});

        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), c.expectedState);
        EXPECT_EQ(handler.terminalCount(), 1);
        int requests = 0;
        for (const char* channel : {"patch", "download"}) {
            for (const auto& request : game.platform->recorder().records(channel))
                requests += request.path.endsWith(c.path) ? 1 : 0;
        }
        EXPECT_EQ(requests, c.expectedRequests);
        if (c.expectedState == 22)
            EXPECT_TRUE(game.installedAs(3));
        else
            EXPECT_TRUE(has(handler.errorCodes(), 50003));
    }
}

TEST(EngineHostile, ASecondRunOnTheSameRootEndsAtOnceAndTouchesNothing)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    game.setFaults(QJsonObject{{"*", QJsonObject{{"kind", "stall"}, {"bytes", 20000}, {"ms", 1500}}}});
    RecordingHandler firstHandler;
    LibVex::LibVexFacade first;
    vextest::startEngine(first, firstHandler, game.info());
    ASSERT_TRUE(firstHandler.waitForState(14));
    const int asked = game.platform->recorder().count("patch");

    RecordingHandler secondHandler;
    {
        LibVex::LibVexFacade second;
        vextest::startEngine(second, secondHandler, game.info());
        EXPECT_EQ(secondHandler.waitForEnd(1000), 0);
    }
    EXPECT_TRUE(has(secondHandler.errorCodes(), 80001));
    EXPECT_EQ(secondHandler.terminalCount(), 1);
    EXPECT_EQ(firstHandler.terminalCount(), 0); // the first run is still going
    EXPECT_EQ(game.platform->recorder().count("patch"), asked); // the second run asked nothing

    game.setFaults(QJsonObject());
    EXPECT_EQ(firstHandler.waitForEnd(), 22);
    EXPECT_TRUE(game.installedAs(2));
    // The lock goes with its run.
    RecordingHandler third;
    EXPECT_EQ(vextest::runOnce(game, third, game.info()), 21);
}
