#include "vex/basereader.h"
#include "vex/filemanager.h"
#include "vex/filereaper.h"
#include "vex/inflightwindow.h"
#include "vex/memorybudget.h"
#include "vex/pathguard.h"
#include "vex/worklists.h"
#include "vex/zlibinterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

TEST(PathGuard, RelativeKeepsOnlyPathsInsideTheRoot)
{
    struct Case
    {
        const char* folder;
        bool accepted;
        const char* relative;
    } cases[] = {
        {"/bin/game.exe", true, "bin/game.exe"},
        {"\\data\\sub\\a.pak", true, "data/sub/a.pak"},
        {"readme", true, "readme"},
        {"/saves/", true, "saves"},
        {"../x", false, ""},
        {"/a/../../x", false, ""},
        {"/a/./x", false, ""},
        {"/a//x", false, ""},
        {"C:/Windows/x", false, ""},
        {"/c:x", false, ""},
        {"//server/share", false, ""},
        {"\\\\server\\share", false, ""},
        {"/__MAP/tmp/x", false, ""},
        {"", false, ""},
        {"/", false, ""},
    };
    const std::string longest(LibVex::PathGuard::kMaxNameBytes, 'n');
    std::string deep;
    while (deep.size() + 10 <= LibVex::PathGuard::kMaxPathBytes)
        deep += "/123456789";
    const std::string limits[][2] = {
        {"/" + longest, longest},
        {"/" + longest + "n", ""},
        {"/d/" + longest + "n/x", ""},
        {deep, deep.substr(1)},
        {deep + "/1234567890", ""},
    };
    for (const auto& limit : limits) {
        SCOPED_TRACE(limit[0].size());
        std::string relative;
        EXPECT_EQ(LibVex::PathGuard::Relative(limit[0], relative), !limit[1].empty());
        EXPECT_EQ(relative, limit[1]);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string relative;
        EXPECT_EQ(LibVex::PathGuard::Relative(c.folder, relative), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(relative, c.relative);
        }
    }
}

TEST(ZlibInterface, InflateEndsOnBadInputAndReplacesAnOldOutput)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    const QString packed = dir.filePath("packed.gz");
    const QString out = dir.filePath("out");
    QByteArray text;
    for (int i = 0; i < 40000; ++i)
        text += QByteArray::number(i * 7919) + ",";
    QFile file(plain);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    LibVex::ZlibInterface zlib;
    ASSERT_EQ(zlib.Deflate(plain.toStdString(), packed.toStdString()), 0);
    QFile gz(packed);
    gz.open(QIODevice::ReadOnly);
    const QByteArray whole = gz.readAll();
    gz.close();

    struct Case
    {
        const char* name;
        QByteArray payload;
        bool ok;
    } cases[] = {
        {"a whole stream inflates", whole, true},
        {"a stream cut short fails instead of looping", whole.left(whole.size() / 2), false},
        {"garbage fails", QByteArray(5000, 'x'), false},
        {"an empty payload fails", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile input(dir.filePath("input.gz"));
        input.open(QIODevice::WriteOnly | QIODevice::Truncate);
        input.write(c.payload);
        input.close();
        QFile old(out);
        old.open(QIODevice::WriteOnly | QIODevice::Truncate);
        old.write(QByteArray(text.size() * 2, 'z')); // longer than the new content
        old.close();
        LibVex::ZlibInterface::Outcome outcome;
        const int result = zlib.Inflate(input.fileName().toStdString(), out.toStdString(), &outcome);
        EXPECT_EQ(result == 0, c.ok) << result;
        if (c.ok) {
            QFile back(out);
            back.open(QIODevice::ReadOnly);
            EXPECT_EQ(back.readAll(), text);
            EXPECT_EQ(outcome.outputSize, text.size());
        }
    }
    EXPECT_EQ(zlib.Inflate(dir.filePath("none").toStdString(), out.toStdString()), 1);
}

TEST(WorkLists, ResumeRecordsOfAnEarlierRunCountAsPlacedWhateverItsWidth)
{
    QTemporaryDir dir;
    const auto writeRecord = [&](const QString& name, int32_t num, const char* version) {
        char record[20] = {0};
        std::memcpy(record, &num, sizeof num);
        std::strncpy(record + 4, version, 15);
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(record, sizeof record);
    };
    // What a run of two workers leaves.
    writeRecord("__cur_0", 12, "3");
    writeRecord("__cur_1", 40, "3");
    {
        LibVex::WorkLists lists;
        lists.OpenListFiles(dir.path().toStdString());
        lists.OpenCurrentFiles(6);
        EXPECT_TRUE(lists.WasResumed());
        EXPECT_TRUE(lists.IsPlaced("3", 12));
        EXPECT_TRUE(lists.IsPlaced("3", 40));
        EXPECT_FALSE(lists.IsPlaced("2", 12));
        lists.WriteCurrent(5, 77, "4");
        lists.CloseJournals();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("__cur_5")));
    {
        // A narrower run reads every record and keeps only its own.
        LibVex::WorkLists lists;
        lists.OpenListFiles(dir.path().toStdString());
        lists.OpenCurrentFiles(2);
        EXPECT_TRUE(lists.IsPlaced("4", 77));
        lists.CloseJournals();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("__cur_5")));
    EXPECT_TRUE(QFile::exists(dir.filePath("__cur_1")));
}

TEST(InFlightWindow, AFullWindowHoldsTheNextDownloadUntilAFileIsPlacedOrTheRunEnds)
{
    LibVex::InFlightWindow window;
    window.Open(2);
    auto first = window.Acquire();
    auto second = window.Acquire();
    ASSERT_TRUE(first && second);
    std::atomic<bool> got{false};
    auto third = std::async(std::launch::async, [&] {
        auto slot = window.Acquire();
        got = static_cast<bool>(slot);
        return slot;
    });
    EXPECT_EQ(third.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    first = LibVex::InFlightWindow::Slot(); // placed: its room goes back
    auto slot = third.get();
    EXPECT_TRUE(got.load());
    EXPECT_EQ(window.InFlight(), 2u);

    // A closed window lets every waiting worker go with nothing.
    auto waiting = std::async(std::launch::async, [&] { return static_cast<bool>(window.Acquire()); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    window.Close();
    EXPECT_FALSE(waiting.get());
    slot = LibVex::InFlightWindow::Slot();
    second = LibVex::InFlightWindow::Slot();
    EXPECT_EQ(window.InFlight(), 0u);
}

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The reaper frees files after their names are gone; what a name points to never changes
// later because of it: a file made again under a removed name, or the product renamed over a
// replaced one, stays whatever the reaper does afterwards.
TEST(FileReaper, NamesGoAtOnceAndWhatIsMadeUnderThemLaterStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string payload = dir.filePath("payload.gz").toStdString();
    const std::string target = dir.filePath("game.dat").toStdString();
    const std::string product = dir.filePath("payload.gz.out").toStdString();
    for (const int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        LibVex::FileReaper reaper;
        if (threads > 0)
            reaper.Start(threads);
        writeText(payload, "old payload");
        EXPECT_EQ(reaper.Unlink(payload), 0);
        struct stat st {};
        EXPECT_NE(::stat(payload.c_str(), &st), 0); // gone before Unlink returns
        writeText(payload, "next payload");
        EXPECT_EQ(reaper.Unlink(dir.filePath("never.gz").toStdString()), -1);
        EXPECT_EQ(errno, ENOENT);

        writeText(target, "installed");
        writeText(product, "checked product");
        ASSERT_TRUE(LibVex::FileManager::PutInPlace(product, target, &reaper));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(product)));
        writeText(product, "second product");
        ASSERT_TRUE(LibVex::FileManager::PutInPlace(product, dir.filePath("new.dat").toStdString(), &reaper));
        reaper.Stop();
        EXPECT_EQ(readText(payload), "next payload");
        EXPECT_EQ(readText(target), "checked product");
        EXPECT_EQ(readText(dir.filePath("new.dat").toStdString()), "second product");
    }
}

TEST(BaseReader, PassesOverWhatIsNoRegularFileWithoutWaitingAndStopsWhenTheRunEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pipe = dir.filePath("pipe.dat").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string linked = dir.filePath("linked.dat").toStdString();
    ASSERT_EQ(::symlink(pipe.c_str(), linked.c_str()), 0);
    writeText(dir.filePath("game.dat").toStdString(), std::string(100000, 'g'));
    writeText(dir.filePath("empty.dat").toStdString(), "");
    const std::vector<std::string> paths = {pipe, linked, dir.filePath("missing.dat").toStdString(),
                                            dir.path().toStdString(), dir.filePath("empty.dat").toStdString(),
                                            dir.filePath("game.dat").toStdString()};
    // Several rounds, so that each thread meets the pipe first at least once.
    for (int round = 0; round < 8; ++round) {
        LibVex::BaseReader reader;
        reader.Start(paths, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (reader.Done() < paths.size() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(reader.Done(), paths.size());
        reader.Stop();
    }
    EXPECT_EQ(readText(dir.filePath("game.dat").toStdString()), std::string(100000, 'g'));

    std::atomic<bool> ending{true};
    LibVex::BaseReader ended;
    ended.Start(std::vector<std::string>(1000, dir.filePath("game.dat").toStdString()), &ending);
    ended.Stop();
    EXPECT_EQ(ended.Done(), 0u);
}

TEST(MemoryBudget, AKeptBufferUpToTwiceTheSizeIsReusedAndTheWholeBudgetComesBack)
{
    constexpr int64_t kTotal = int64_t(4) << 20;
    LibVex::MemoryBudget budget(kTotal);
    const size_t big = 256 * 1024;
    const size_t smaller = 200 * 1024; // rounded below big, more than half of it
    const unsigned char* kept = nullptr;
    {
        LibVex::MemoryBudget::Lease lease = budget.TryAcquire({big});
        ASSERT_TRUE(lease);
        LibVex::PageBuffer buffer = budget.Take(big, lease);
        ASSERT_TRUE(buffer.valid());
        kept = buffer.data();
        lease = LibVex::MemoryBudget::Lease();
        budget.GiveBack(std::move(buffer));
    }
    {
        LibVex::MemoryBudget::Lease lease = budget.TryAcquire({smaller});
        ASSERT_TRUE(lease);
        LibVex::PageBuffer buffer = budget.Take(smaller, lease);
        EXPECT_EQ(buffer.data(), kept);
        EXPECT_EQ(buffer.capacity(), big);
        EXPECT_EQ(buffer.size(), 0u);
        // What the lease and the buffer hold leaves no room for the whole budget.
        EXPECT_FALSE(budget.TryAcquire({static_cast<size_t>(kTotal) - smaller}));
        lease = LibVex::MemoryBudget::Lease();
        budget.GiveBack(std::move(buffer));
    }
    {
        // Far larger than needed: new pages rather than a buffer more than twice the size.
        LibVex::MemoryBudget::Lease lease = budget.TryAcquire({64 * 1024});
        ASSERT_TRUE(lease);
        LibVex::PageBuffer buffer = budget.Take(64 * 1024, lease);
        EXPECT_NE(buffer.data(), kept);
        EXPECT_EQ(buffer.capacity(), LibVex::MemoryBudget::Rounded(64 * 1024));
    }
    // Every lease gone: the whole budget can be leased again (what is kept makes way).
    EXPECT_TRUE(budget.TryAcquire({static_cast<size_t>(kTotal)}));
}
