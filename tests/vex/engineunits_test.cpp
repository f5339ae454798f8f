#include "vex/basereader.h"
#include "vex/filemanager.h"
#include "vex/filereaper.h"
#include "vex/handoffqueue.h"
#include "vex/inflater.h"
#include "vex/inflightwindow.h"
#include "vex/largestfirstqueue.h"
#include "vex/memorybudget.h"
#include "vex/pathguard.h"
#include "vex/runcontrol.h"
#include "vex/worklists.h"
#include "vex/zlibinterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <set>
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

// A payload is inflated whole in memory when the budget has room, streamed from memory when it
// has none, and streamed from the work folder when it went there: each must judge a stream as
// the others do, and give the same file and hash.
TEST(Inflater, EveryWayOfInflatingJudgesAStreamAlikeAndGivesTheSameFile)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    const QString packed = dir.filePath("packed.gz");
    QByteArray text;
    for (int i = 0; i < 60000; ++i)
        text += QByteArray::number(i * 7919) + ",";
    writeText(plain.toStdString(), text.toStdString());
    LibVex::ZlibInterface zlib;
    ASSERT_EQ(zlib.Deflate(plain.toStdString(), packed.toStdString()), 0);
    const std::string whole = readText(packed.toStdString());

    struct Case
    {
        const char* name;
        std::string payload;
        int64_t limit;
        bool ok;
    } cases[] = {
        {"a whole stream", whole, text.size(), true},
        {"a stream cut short", whole.substr(0, whole.size() / 2), text.size(), false},
        {"a stream with its end bytes damaged", whole.substr(0, whole.size() - 4) + "abcd", text.size(), false},
        {"garbage", std::string(5000, 'x'), text.size(), false},
        {"a file larger than its record", whole, text.size() - 1, false},
    };
    const std::string input = dir.filePath("input.gz").toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(input, c.payload);
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.payload.data());
        std::vector<unsigned char> scratch(static_cast<size_t>(c.limit));
        std::set<std::string> digests;
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(way);
            const std::string output = dir.filePath(QString("out%1").arg(way)).toStdString();
            LibVex::Inflater inflater;
            LibVex::Inflater::Outcome outcome;
            LibVex::FileDescriptor out = LibVex::Inflater::OpenOutput(output);
            ASSERT_TRUE(out.valid());
            int result = 0;
            if (way == 0)
                result = inflater.InflateMemory(bytes, c.payload.size(), c.limit, scratch.data(), scratch.size(), out,
                                                &outcome);
            else if (way == 1)
                result = inflater.InflateBuffer(bytes, c.payload.size(), out, c.limit, &outcome);
            else
                result = inflater.InflateFile(input, out, c.limit, &outcome);
            out.CloseChecked();
            EXPECT_EQ(result == 0, c.ok) << result;
            if (c.limit < text.size()) {
                EXPECT_EQ(result, LibVex::Inflater::kTooLarge);
            }
            if (result == 0) {
                EXPECT_EQ(readText(output), text.toStdString());
                EXPECT_EQ(outcome.outputSize, text.size());
                digests.insert(outcome.digest);
            }
        }
        EXPECT_LE(digests.size(), 1u);
    }
}

// A checked product made unnamed in its target's folder gets the target's name in one step;
// a file there is replaced whole, and what an earlier run left beside it gives way.
TEST(FileManager, AnUnnamedProductTakesItsNameReplacingWhatWasThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string target = folder + "/game.dat";
    const auto unnamed = [&folder](const std::string& text) {
        LibVex::FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
        int error = 0;
        if (file.valid())
            file.WriteAll(text.data(), text.size(), error);
        return file;
    };
    if (!unnamed("probe").valid())
        GTEST_SKIP() << "no unnamed files on this file system";
    LibVex::FileReaper reaper;
    reaper.Start(2);
    LibVex::FileDescriptor first = unnamed("first");
    ASSERT_TRUE(LibVex::FileManager::PlaceUnnamed(first, target, &reaper));
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(readText(target), "first");

    writeText(LibVex::FileManager::NewName(target), "left by an earlier run");
    LibVex::FileDescriptor second = unnamed("second");
    ASSERT_TRUE(LibVex::FileManager::PlaceUnnamed(second, target, &reaper));
    EXPECT_EQ(readText(target), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"game.dat"});

    // A folder that is gone: nothing placed, nothing named anywhere.
    LibVex::FileDescriptor third = unnamed("third");
    EXPECT_FALSE(LibVex::FileManager::PlaceUnnamed(third, folder + "/gone/game.dat", &reaper));
    reaper.Stop();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"game.dat"});
    EXPECT_EQ(readText(target), "second");
}

// The decoders' hand-over: every item reaches exactly one consumer, and a close wakes every
// waiting consumer and drops what was still waiting.
TEST(HandOffQueue, EveryItemReachesOneConsumerAndACloseEndsThemAll)
{
    LibVex::HandOffQueue<std::shared_ptr<int>> queue;
    constexpr int kItems = 20000;
    constexpr int kConsumers = 6;
    std::atomic<long> sum{0};
    std::atomic<int> count{0};
    std::vector<std::thread> consumers;
    for (int i = 0; i < kConsumers; ++i) {
        consumers.emplace_back([&] {
            while (auto item = queue.pop()) {
                sum += **item;
                ++count;
            }
        });
    }
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&queue, p] {
            for (int i = p; i < kItems; i += 4)
                queue.push(std::make_shared<int>(i));
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    for (int wait = 0; wait < 3000 && count.load() < kItems; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(count.load(), kItems);
    EXPECT_EQ(sum.load(), static_cast<long>(kItems) * (kItems - 1) / 2);
    queue.close();
    for (std::thread& consumer : consumers)
        consumer.join(); // every one woken
    // Closed: nothing more goes in, and what waited in a queue closed later is dropped.
    const auto kept = std::make_shared<int>(1);
    queue.push(kept);
    EXPECT_EQ(kept.use_count(), 1);
    queue.reopen();
    queue.push(kept);
    EXPECT_EQ(kept.use_count(), 2);
    queue.close();
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_FALSE(queue.pop());
}

// The download queue: whatever was pushed by the time of a pop, the most work goes first and
// equal work in the order pushed (or the least first, when asked); a close wakes the waiting
// workers and drops what waited.
TEST(LargestFirstQueue, HandsOutTheMostWorkAmongWhatIsThereAndACloseEndsTheWaiting)
{
    LibVex::LargestFirstQueue<std::string> queue;
    queue.push("small", 10);
    queue.push("large", 500);
    queue.push("middle-a", 100);
    EXPECT_EQ(*queue.pop(), "large");
    // Listed later, yet before the smaller ones still waiting; equal work keeps its order.
    queue.push("larger", 900);
    queue.push("middle-b", 100);
    const std::vector<std::string> expected = {"larger", "middle-a", "middle-b", "small"};
    for (const std::string& name : expected)
        EXPECT_EQ(*queue.pop(), name);
    EXPECT_EQ(queue.size(), 0u);
    // Both ends of one queue meet in the middle: nothing is handed out twice or left behind.
    for (const auto& [name, work] : {std::pair<const char*, int>{"a", 5}, {"b", 50}, {"c", 20}, {"d", 50}})
        queue.push(name, work);
    EXPECT_EQ(*queue.pop(true), "a");
    EXPECT_EQ(*queue.pop(), "b");
    EXPECT_EQ(*queue.pop(true), "c");
    EXPECT_EQ(*queue.pop(true), "d");
    EXPECT_EQ(queue.size(), 0u);

    auto waiting = std::async(std::launch::async, [&] { return queue.pop(); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    queue.push("late", 1);
    EXPECT_EQ(*waiting.get(), "late");
    auto ended = std::async(std::launch::async, [&] { return queue.pop(); });
    EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    queue.close();
    EXPECT_FALSE(ended.get());
    queue.reopen();
    queue.push("dropped", 1);
    queue.close();
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_FALSE(queue.pop());
    queue.push("refused", 1);
    EXPECT_EQ(queue.size(), 0u);
    queue.reopen();
    queue.push("again", 1);
    EXPECT_EQ(*queue.pop(), "again");
}

// A pass whose files are listed while the first ones go through never ends before its list,
// however quickly every file listed so far is done; a run that ends wakes its waiters.
TEST(RunControl, AListedPassEndsOnlyOnceItsListHasEndedAndEveryFileIsDone)
{
    LibVex::RunControl control;
    control.Reset();
    control.BeginListedPass(false);
    control.AddToPass();
    control.DownloadFinished();
    control.FileFinished(true);
    auto pass = std::async(std::launch::async, [&] { return control.WaitForPass(); });
    auto downloads = std::async(std::launch::async, [&] { return control.WaitForDownloads(); });
    EXPECT_EQ(pass.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_EQ(downloads.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    control.AddToPass();
    control.EndListing();
    EXPECT_EQ(pass.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    control.DownloadFinished();
    EXPECT_TRUE(downloads.get());
    control.FileFinished(false);
    EXPECT_TRUE(pass.get());
    EXPECT_TRUE(control.PassHadFailure());

    control.BeginListedPass(false);
    auto stopped = std::async(std::launch::async, [&] { return control.WaitForPass(); });
    control.SetRunState(LibVex::RunControl::Stopping);
    EXPECT_FALSE(stopped.get());
}

TEST(MemoryBudget, BlocksComeFromOneMappingPayloadsAndOutputsKeepToTheirHalvesAndAllComesBack)
{
    using Use = LibVex::MemoryBudget::Use;
    constexpr size_t kTotal = size_t(4) << 20;
    constexpr size_t kUnit = LibVex::MemoryBudget::kUnit;
    LibVex::MemoryBudget budget(static_cast<int64_t>(kTotal));
    EXPECT_FALSE(budget.TryTake(kTotal / 2 + 1, Use::Output)); // never more than a half
    EXPECT_FALSE(budget.Take(kTotal / 2 + 1, Use::Output, std::chrono::seconds(30))); // and never waits for it
    const unsigned char* first = nullptr;
    {
        LibVex::MemoryBudget::Block block = budget.TryTake(200 * 1024, Use::Payload);
        ASSERT_TRUE(block);
        EXPECT_EQ(block.capacity(), 4 * kUnit);
        EXPECT_EQ(block.size(), 0u);
        std::vector<unsigned char> bytes(block.capacity(), 7);
        EXPECT_TRUE(block.append(bytes.data(), bytes.size()));
        EXPECT_FALSE(block.append(bytes.data(), 1)); // full
        first = block.data();
    }
    EXPECT_EQ(budget.Taken(), 0u);
    {
        // The room given back is the next block's, in the same pages: nothing mapped anew.
        const LibVex::MemoryBudget::Block again = budget.TryTake(100 * 1024, Use::Payload);
        EXPECT_EQ(again.data(), first);
    }
    {
        // Payloads stop at their half; the decoders still find the other.
        const LibVex::MemoryBudget::Block payloads = budget.TryTake(kTotal / 2, Use::Payload);
        ASSERT_TRUE(payloads);
        EXPECT_FALSE(budget.TryTake(kUnit, Use::Payload));
        LibVex::MemoryBudget::Block a = budget.TryTake(kTotal / 4, Use::Output);
        LibVex::MemoryBudget::Block b = budget.TryTake(kTotal / 4, Use::Output);
        ASSERT_TRUE(a);
        ASSERT_TRUE(b);
        EXPECT_FALSE(budget.TryTake(kUnit, Use::Output));
        EXPECT_EQ(budget.Taken(), kTotal);
        // Two neighbours given back make one stretch again, large enough for both.
        a = LibVex::MemoryBudget::Block();
        b = LibVex::MemoryBudget::Block();
        EXPECT_TRUE(budget.TryTake(kTotal / 2, Use::Output));
    }
    {
        // A decoder that waits gets the room another one gives back.
        LibVex::MemoryBudget::Block held = budget.TryTake(kTotal / 2, Use::Output);
        ASSERT_TRUE(held);
        EXPECT_FALSE(budget.Take(kUnit, Use::Output, std::chrono::milliseconds(1)));
        std::thread giver([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            held = LibVex::MemoryBudget::Block();
        });
        EXPECT_TRUE(budget.Take(kTotal / 2, Use::Output, std::chrono::seconds(30)));
        giver.join();
    }
    // Every block gone: both halves can be taken whole again, also after the pages went back.
    EXPECT_EQ(budget.Taken(), 0u);
    budget.Trim();
    LibVex::MemoryBudget::Block payloads = budget.TryTake(kTotal / 2, Use::Payload);
    LibVex::MemoryBudget::Block outputs = budget.TryTake(kTotal / 2, Use::Output);
    ASSERT_TRUE(payloads);
    ASSERT_TRUE(outputs);
    std::memset(payloads.data(), 1, payloads.capacity()); // mapped again, all of it usable
    std::memset(outputs.data(), 2, outputs.capacity());
    EXPECT_EQ(payloads.data()[payloads.capacity() - 1], 1);
}
