#include "sessionfixture.h"

#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <QDir>

#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

class P2PPeers : public p2ptest::SessionFixture
{
protected:
    void TearDown() override
    {
        if (c.library)
            c.library->Finalize();
        p2ptest::SignalChannel::instance().detach(c.id);
        c.library.reset();
        SessionFixture::TearDown();
    }

    Side c;
};

TEST_F(P2PPeers, IdsThatDifferByLeadingZerosAreDifferentPeers)
{
    ASSERT_EQ(start(c, "0bob"), 0);
    c.peer = {43, "alice"};
    const HV::P2P::P2PID zeroBob{44, "0bob"};
    ASSERT_TRUE(deliver(a, b, "to bob"));
    ASSERT_EQ(a.library->SendP2PPacket(&zeroBob, "to 0bob", 7, HV::P2P::P2P_SEND_RELIABLE), 0);
    ASSERT_TRUE(c.host->waitFor([](const SessionHost::Records& h) { return !h.received.empty(); }, 8s));
    // A side may receive before its own checks have chosen the link back, and a send to an
    // accepted peer without one is refused: the answers wait for their links.
    ASSERT_TRUE(waitLinked(b));
    ASSERT_TRUE(deliver(b, a, "from bob"));
    ASSERT_TRUE(waitLinked(c));
    ASSERT_TRUE(deliver(c, a, "from 0bob"));
    // Every callback names the peer as the host named it: the plain id, never the padded field.
    const auto got = a.host->records().received;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].sender, "bob");
    EXPECT_EQ(got[0].payload, "from bob");
    EXPECT_EQ(got[1].sender, "0bob");
    EXPECT_EQ(got[1].payload, "from 0bob");
    ASSERT_EQ(b.host->records().received.size(), 1u);
    EXPECT_EQ(b.host->records().received[0].payload, "to bob");
    EXPECT_EQ(b.host->records().received[0].sender, "alice");
    ASSERT_EQ(c.host->records().received.size(), 1u);
    EXPECT_EQ(c.host->records().received[0].payload, "to 0bob");
    EXPECT_EQ(a.host->records().requests.size(), 0u);
    EXPECT_EQ(b.host->records().requests, std::vector<std::string>{"alice"});
    EXPECT_EQ(c.host->records().requests, std::vector<std::string>{"alice"});
}

TEST_F(P2PPeers, ManySendsToAPeerThatNeverAnswersStartOnceOnABoundedNumberOfThreads)
{
    // The messenger takes the texts for "ghost" but nobody ever answers them.
    static std::atomic<int> startTexts{0};
    startTexts = 0;
    p2ptest::SignalChannel::instance().attach("ghost", b.library.get());
    p2ptest::SignalChannel::instance().setTap([](const std::string&, const std::string& to, std::string& text) {
        if (to == "ghost" && HV::P2P::HV_PACKET::GetPacketId(text.c_str()) == HV::P2P::kReqP2PStart)
            ++startTexts;
        return to != "ghost";
    });
    const HV::P2P::P2PID ghost{9, "ghost"};
    const int before = threadCount();
    std::vector<int> results;
    for (int i = 0; i < 200; ++i) {
        const std::string payload = "send " + std::to_string(i);
        results.push_back(a.library->SendP2PPacket(&ghost, payload.data(), unsigned(payload.size()),
                                                   HV::P2P::P2P_SEND_RELIABLE));
    }
    EXPECT_LE(threadCount(), before + 1);
    EXPECT_EQ(startTexts, 1);
    // The first payloads wait for the link; once the peer's queue is full, sends fail at once.
    const size_t waiting = HV::P2P::CHVp2p::kPendingPayloads;
    ASSERT_LT(waiting, results.size());
    EXPECT_EQ(std::vector<int>(results.begin(), results.begin() + long(waiting)), std::vector<int>(waiting, 0));
    EXPECT_EQ(std::vector<int>(results.begin() + long(waiting), results.end()),
              std::vector<int>(results.size() - waiting, HV::P2P::P2P_RESULT_QUEUE_FULL));
    // The attempt fails once, after its time-out, and nothing of it is left behind.
    ASSERT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.failures.empty(); }, 8s));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(a.host->records().failures.size(), 1u);
    EXPECT_EQ(a.host->records().failures[0].peer.tag, 9u);
    EXPECT_LE(threadCount(), before + 1);
    // The next send starts the next attempt.
    EXPECT_EQ(a.library->SendP2PPacket(&ghost, "again", 5, HV::P2P::P2P_SEND_RELIABLE), 0);
    EXPECT_EQ(startTexts, 2);
    p2ptest::SignalChannel::instance().detach("ghost");
}
