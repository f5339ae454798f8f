#include "sessionfixture.h"

#include <condition_variable>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

class P2PUserData : public p2ptest::SessionFixture
{
protected:
    // Bob's game sits in its first delivery until released, so the next payloads wait in the queue.
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        changed.notify_all();
        SessionFixture::TearDown();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
};

TEST_F(P2PUserData, AReaderTakesWhatTheDeliveryThreadHasNotTakenYet)
{
    b.host->whenCalled = [this](const std::string& callback) {
        std::unique_lock<std::mutex> lock(mutex);
        if (callback == "packet")
            changed.wait_for(lock, 20s, [this] { return release; });
    };
    ASSERT_TRUE(deliver(a, b, "held"));
    for (const std::string payload : {"second payload", "3"})
        ASSERT_EQ(a.library->SendP2PPacket(&a.peer, payload.data(), unsigned(payload.size()), HV::P2P::P2P_SEND_RELIABLE), 0);
    auto& engine = b.library->Engine();
    unsigned size = 0;
    for (int i = 0; i < 300 && !(engine.TryPopUserData(&size, 0) && size == 14); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(size, 14u);
    char buffer[64] = {};
    HV::P2P::P2PID from;
    EXPECT_EQ(engine.ReadP2PPacket(buffer, 4, &size, &from, 0), 9);  // too small: it stays queued
    ASSERT_TRUE(engine.TryPopUserData(&size, 0));
    EXPECT_EQ(engine.ReadP2PPacket(buffer, sizeof buffer, &size, &from, 0), 0);
    EXPECT_EQ(std::string(buffer, size), "second payload");
    EXPECT_EQ(from.userId, "alice");
    for (int i = 0; i < 300 && !engine.TryPopUserData(&size, 0); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(engine.ReadP2PPacket(buffer, sizeof buffer, &size, &from, 0), 0);
    EXPECT_EQ(std::string(buffer, size), "3");
    EXPECT_FALSE(engine.TryPopUserData(&size, 0));
    EXPECT_EQ(engine.ReadP2PPacket(buffer, sizeof buffer, &size, &from, 0), -1);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_EQ(b.host->records().received.size(), 1u);  // a payload goes to the reader or the host, never both
}
