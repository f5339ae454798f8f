#include "vexgame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/mount.h>

using vextest::RecordingHandler;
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

void keepOnly(VexGame& game, const QString& folder)
{
    game.editMeta(2, [&](QJsonObject& meta) {
        QJsonArray kept;
        for (const QJsonValue& record : meta.value("files").toArray()) {
            if (record.toObject().value("folder").toString() == folder)
                kept.append(record);
        }
        meta["files"] = kept;
    });
}

// A small tmpfs as a full disk; unmounted when the test ends.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, const char* size) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const std::string options = std::string("size=") + size;
        m_mounted = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

TEST(EngineSafety, AMetaRecordLeavingTheRootIsRefusedAndNothingIsWritten)
{
    const char* folders[] = {"../../x", "/data/../../../x", "/C:/x", "C:\\x", "//server/share/x", "\\\\server\\x",
                             "/__map/tmp/x", "/./x", ""};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        VexGame game;
        ASSERT_TRUE(game.started());
        game.editMeta(2, [&](QJsonObject& meta) {
            QJsonArray files = meta.value("files").toArray();
            QJsonObject record = files.last().toObject();
            record["folder"] = folder;
            files.append([&] {
                QJsonObject evil = record;
                evil["num"] = "999";
                return evil;
            }());
            meta["files"] = files;
        });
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
        int expectedError;
    } cases[] = {
        {"a payload that does not fit ends with 50004", "/game.exe", 50004},
        {"a decompressed file that does not fit ends with 60004", "/data/zeros.bin", 60004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        SmallDisk disk(game.root(), "128k");
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        keepOnly(game, c.file);
        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), 0);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_TRUE(has(handler.errorCodes(), c.expectedError));
        EXPECT_FALSE(QFile::exists(game.root() + c.file));
    }
}
