#include "p2p/logger.h"
#include "p2p/p2pusermgr.h"
#include "p2p/queue.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST(P2PLogger, LevelsAndFormatting)
{
    const struct
    {
        const char* text;
        int level;
    } cases[] = {{"all", 0}, {"trace", 0}, {"debug", 2}, {"info", 3}, {"warn", 4},
                 {"error", 5}, {"fatal", 6}, {"TRACE", 7}, {"", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(hvf::Logger::ParseLevel(c.text), c.level) << c.text;
    EXPECT_EQ(hvf::LevelName(5), "ERROR");
    EXPECT_EQ(hvf::LevelName(9), "9");
    const std::string longText(3000, 'q');
    EXPECT_EQ(hvf::FormatText("<%s>", longText.c_str()), "<" + longText + ">");
    EXPECT_EQ(hvf::FormatText(nullptr), "");
}

TEST(P2PLogger, WritesFilesAgainAfterClose)
{
    // Each start writes a new file in the current (private) folder; Close moves it to "backup".
    auto& log = hvf::Logger::GetInstance();
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(log.Init());
        log.Error(hvf::FormatText("run %d", run));
        log.Close();
        const QStringList moved = QDir("backup").entryList({"log_*.log"}, QDir::Files);
        EXPECT_EQ(moved.size(), run);
    }
    QFile file("backup/" + QDir("backup").entryList({"log_*.log"}, QDir::Files, QDir::Name).last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().trimmed().endsWith("[ERROR] run 2"));
}

TEST(P2PQueue, HandsOverInOrderAndTimesOut)
{
    hvf::Queue<int> queue;
    for (int i = 0; i < 3; ++i)
        queue.Push(std::make_unique<int>(i));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*queue.Pop(0ms), i);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(queue.Pop(50ms), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms);
    // One push wakes one of two waiting consumers; the other times out empty.
    std::atomic<int> got{0};
    std::thread first([&] { got += queue.Pop(300ms) != nullptr; });
    std::thread second([&] { got += queue.Pop(300ms) != nullptr; });
    std::this_thread::sleep_for(50ms);
    queue.Push(std::make_unique<int>(7));
    first.join();
    second.join();
    EXPECT_EQ(got, 1);
}

TEST(P2PUserTable, KeepsTheFirstRecordAndSharesIt)
{
    using HV::P2P::P2PInfo;
    HV::P2P::P2PUserMgr table;
    const auto record = [](const char* ip) {
        return std::make_shared<P2PInfo>("alice", HV::P2P::P2PAddress{ip, 1}, HV::P2P::P2PAddress{ip, 2},
                                         HV::P2P::P2PAddress{"10.9.9.9", 3}, "n", false);
    };
    table.SetUserP2pInfo("alice", record("10.0.0.1"));
    table.SetUserP2pInfo("alice", record("10.0.0.2"));
    const auto held = table.GetUserP2pInfo("alice");
    EXPECT_EQ(held->local.ip, "10.0.0.1");
    EXPECT_FALSE(table.GetUserP2pInfo("Alice"));  // case matters
    EXPECT_FALSE(table.SetP2pAccept("bob"));
    EXPECT_TRUE(table.SetP2pAccept("alice"));
    EXPECT_TRUE(table.RleaseUser("alice"));
    EXPECT_FALSE(table.RleaseUser("alice"));
    EXPECT_TRUE(held->Accepted());  // still usable after removal
    std::vector<HV::P2P::P2PUserMgr::Record> list;
    table.GetUserList(list);
    EXPECT_TRUE(list.empty());
}

TEST(P2PUserTable, LinkTypeOnlyImproves)
{
    using HV::P2P::P2PInfo;
    const struct
    {
        const char* name;
        std::vector<std::string> from;
        int expected;
    } cases[] = {
        {"local then public", {"10.0.0.1", "203.0.113.1"}, P2PInfo::kLocal},
        {"public then local", {"203.0.113.1", "10.0.0.1"}, P2PInfo::kLocal},
        {"relay only", {"198.51.100.1"}, P2PInfo::kRelay},
        {"a stranger", {"192.0.2.99"}, P2PInfo::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P2PInfo info("bob", {"10.0.0.1", 1}, {"203.0.113.1", 2}, {"198.51.100.1", 3}, "n", true);
        for (const auto& ip : c.from)
            info.SetLinkedIP(ip, false);
        EXPECT_EQ(info.LinkedType(), c.expected);
    }
    P2PInfo same("bob", {"10.0.0.1", 1}, {"10.0.0.1", 2}, {"10.0.0.1", 3}, "n", true);
    same.SetLinkedIP("10.0.0.1", false);
    EXPECT_EQ(same.LinkedType(), P2PInfo::kRelay);  // the later match wins
}

TEST(P2PQueue, PeekLeavesTheFrontAndTheBudgetRefusesWhatDoesNotFit)
{
    hvf::Queue<std::string> queue(2, 10);  // two elements, ten bytes
    size_t length = 0;
    EXPECT_FALSE(queue.Peek([&](const std::string& s) { length = s.size(); }));
    EXPECT_TRUE(queue.TryPush(std::make_unique<std::string>("first"), 5));
    EXPECT_FALSE(queue.TryPush(std::make_unique<std::string>("too long"), 8));  // 13 bytes
    EXPECT_TRUE(queue.TryPush(std::make_unique<std::string>("two"), 3));
    EXPECT_FALSE(queue.TryPush(std::make_unique<std::string>("x"), 1));  // three elements
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(queue.Peek([&](const std::string& s) { length = s.size(); }));
        EXPECT_EQ(length, 5u);
        EXPECT_EQ(queue.Size(), 2u);
    }
    EXPECT_EQ(*queue.Pop(0ms), "first");
    EXPECT_TRUE(queue.TryPush(std::make_unique<std::string>("again"), 5));
    EXPECT_EQ(queue.PeakSize(), 2u);
    EXPECT_EQ(queue.PeakBytes(), 8u);
}

TEST(P2PLogger, RotatesBySizeWhileItWrites)
{
    // A long run of records (a flood, say) fills files of the rotation size one after another;
    // each full one moves into "backup" while the log goes on.
    auto& log = hvf::Logger::GetInstance();
    ASSERT_TRUE(log.Init());
    const auto before = QDir("backup").entryList({"log_*.log"}, QDir::Files).size();
    const std::string line(200, 'r');
    for (int i = 0; i < 8000; ++i)  // about 1.7 MB with the time stamps
        log.Error(line);
    bool rotated = false;
    for (int i = 0; i < 1000 && !rotated; ++i) {
        rotated = QDir("backup").entryList({"log_*.log"}, QDir::Files).size() > before;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(rotated);
    log.Close();
}
