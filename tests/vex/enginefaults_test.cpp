#include "vexgame.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using vextest::RecordingHandler;
using vextest::VexGame;

namespace {

struct Fault
{
    const char* name;
    const char* kind;
    int times; // 0: every time
    int expectedState;
    int expectedError;     // an error the run must report, 0 for none
    bool retryPass;        // whether the retry pass (state 16) must run
};

bool has(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

TEST(EngineFaults, ABadPayloadGoesToTheRetryPassAndTheRunEndsOnce)
{
    const Fault faults[] = {
        {"a truncated payload is fetched again and the install succeeds", "truncate", 1, 22, 50001, true},
        {"a corrupted payload is fetched again and the install succeeds", "corrupt", 1, 22, 50001, true},
        {"a payload corrupted every time fails the retry pass", "corrupt", 0, 0, 80000, true},
        {"a payload truncated every time fails the retry pass", "truncate", 0, 0, 80000, true},
        {"a connection cut mid-file resumes without the retry pass", "cut", 1, 22, 0, false},
        {"a missing payload fails the retry pass", "status", 0, 0, 80000, true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        QJsonObject rule{{"kind", fault.kind}, {"bytes", 100000}, {"status", 404}};
        if (fault.times > 0)
            rule["times"] = fault.times;
        game.setFaults(QJsonObject{{"/7/2/game.exe.gz", rule}});

        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), fault.expectedState);
        EXPECT_EQ(handler.terminalCount(), 1);
        EXPECT_EQ(handler.sawState(16), fault.retryPass);
        if (fault.expectedError)
            EXPECT_TRUE(has(handler.errorCodes(), fault.expectedError));
        else
            EXPECT_TRUE(handler.errorCodes().empty());
        if (fault.expectedState == 22) {
            EXPECT_TRUE(game.installedAs(2));
        } else {
            // A file never checked is never put in place.
            EXPECT_FALSE(QFile::exists(game.root() + "/game.exe"));
        }
    }
}

// Edits the record of folder in version 2's meta document.
void editRecord(VexGame& game, const QString& folder, const char* field, const QString& value)
{
    game.editMeta(2, [&](QJsonObject& meta) {
        QJsonArray files = meta.value("files").toArray();
        for (int i = 0; i < files.size(); ++i) {
            QJsonObject record = files[i].toObject();
            if (record.value("folder").toString() == folder) {
                record[field] = value;
                files[i] = record;
            }
        }
        meta["files"] = files;
    });
}

TEST(EngineFaults, APayloadIsJudgedByWhatItInflatesTo)
{
    // The highest download total reported, against the job's size (which the retry pass grows
    // by each file it fetches again).
    struct Progress : RecordingHandler
    {
        std::atomic<int64_t> most{0};
        std::atomic<int64_t> job{0};
        void OnDownloadState(int64_t size, int64_t done, int64_t total) override
        {
            job = size;
            most = std::max<int64_t>(most, done);
            RecordingHandler::OnDownloadState(size, done, total);
        }
    };
    const QString zeros(64, '0');
    struct Case
    {
        const char* name;
        const char* field; // of game.exe's record, set to zeros; none for the fault
        const char* fault;
        int expectedState;
        int expectedError;
        int absentError;
    } cases[] = {
        {"a wrong payload hash beside the right file is not held against it", "zip_hex", nullptr, 22, 0, 0},
        {"a wrong file hash is told as the file's, not the download's", "ori_hex", nullptr, 0,
         LibVex::ER_UNZIP_CHECK, LibVex::ER_DOWNLOAD_SIZE},
        {"a payload damaged once is told as a download error and fetched again", nullptr, "corrupt", 22,
         LibVex::ER_DOWNLOAD_SIZE, LibVex::ER_UNZIP_CHECK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        if (c.field)
            editRecord(game, "/game.exe", c.field, zeros);
        if (c.fault)
            game.setFaults(QJsonObject{{"/7/2/game.exe.gz", QJsonObject{{"kind", c.fault}, {"times", 1}}}});
        Progress handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), c.expectedState);
        const std::vector<int> errors = handler.errorCodes();
        if (c.expectedError)
            EXPECT_TRUE(has(errors, c.expectedError));
        else
            EXPECT_TRUE(errors.empty());
        if (c.absentError) {
            EXPECT_FALSE(has(errors, c.absentError));
        }
        if (c.expectedState == 22) {
            EXPECT_TRUE(game.installedAs(2));
        }
        EXPECT_EQ(handler.most.load(), handler.job.load()); // the bar ends full, not past it
    }
}

TEST(EngineFaults, AResumedTransferAsksForTheRestWithRange)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    game.setFaults(QJsonObject{{"/7/2/game.exe.gz", QJsonObject{{"kind", "cut"}, {"bytes", 100000}, {"times", 1}}}});
    RecordingHandler handler;
    ASSERT_EQ(vextest::runOnce(game, handler, game.info()), 22);
    QStringList ranges;
    for (const auto& request : game.platform->recorder().records("download")) {
        if (request.path.endsWith("game.exe.gz"))
            ranges << request.headers.value("range", "none");
    }
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges[0], "none");
    EXPECT_TRUE(ranges[1].startsWith("bytes=")) << ranges[1].toStdString();
    EXPECT_TRUE(ranges[1].endsWith("-"));
    EXPECT_GT(ranges[1].mid(6).chopped(1).toLongLong(), 0);
}

TEST(EngineFaults, AStallingServerIsRetriedThenGivenUp)
{
    struct Case
    {
        const char* name;
        int times;
        int expectedState;
        int expectedError;
    } cases[] = {
        {"a server that stalls once is retried and the install succeeds", 1, 22, 0},
        {"a server that always stalls ends the run with 50003", 0, 0, 50003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexGame game;
        ASSERT_TRUE(game.started());
        game.env.setEnv("LIBVEX_STALL_TIMEOUT_MS", "600");
        QJsonObject rule{{"kind", "stall"}, {"bytes", 50000}, {"ms", 5000}};
        if (c.times > 0)
            rule["times"] = c.times;
        game.setFaults(QJsonObject{{"/7/2/game.exe.gz", rule}});
        RecordingHandler handler;
        EXPECT_EQ(vextest::runOnce(game, handler, game.info()), c.expectedState);
        EXPECT_EQ(handler.terminalCount(), 1);
        if (c.expectedError)
            EXPECT_TRUE(has(handler.errorCodes(), c.expectedError));
        else
            EXPECT_TRUE(game.installedAs(2));
    }
}

TEST(EngineFaults, AFailedRunKeepsItsFinishedFilesForTheNextRun)
{
    VexGame game;
    ASSERT_TRUE(game.started());
    game.setFaults(QJsonObject{{"/7/2/game.exe.gz", QJsonObject{{"kind", "corrupt"}}}});
    RecordingHandler failing;
    ASSERT_EQ(vextest::runOnce(game, failing, game.info()), 0);
    game.setFaults(QJsonObject());
    game.platform->recorder().clearAll();

    RecordingHandler handler;
    ASSERT_EQ(vextest::runOnce(game, handler, game.info()), 22);
    EXPECT_TRUE(game.installedAs(2));
    // Only the file that failed is fetched again.
    EXPECT_EQ(game.downloads(".gz"), 1);
    EXPECT_EQ(game.downloads("game.exe.gz"), 1);
}
