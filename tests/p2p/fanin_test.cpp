#include "sessionfixture.h"

#include "p2p/hvpacket.h"
#include "p2p/packets.h"
#include "p2p/usercallbackmgr.h"

#include <QDir>

#include <atomic>
#include <set>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A start request from a peer whose candidates answer nothing, as the messenger would hand it over.
std::string deadStart(const std::string& id, const std::string& relayIp, std::uint16_t relayPort)
{
    HV::P2P::REQ_P2P_START start;
    start.user_id = id;
    start.local_ip = start.public_ip = "127.0.0.1";
    start.local_port = p2ptest::freeUdpPort();
    start.public_port = p2ptest::freeUdpPort();
    start.turn_ip = relayIp;
    start.turn_port = relayPort;
    start.nonce = std::string(HV::P2P::CHVp2p::kNonceSize, 'd');
    return HV::P2P::HV_PACKET::Compose(start, id);
}

} // namespace

// Many peers start sessions with bob's host at once; it accepts each as a game would.
class P2PFanIn : public p2ptest::SessionFixture
{
protected:
    void TearDown() override
    {
        for (auto& peer : peers) {
            peer->library->Finalize();
            p2ptest::SignalChannel::instance().detach(peer->id);
            peer->library.reset();
        }
        SessionFixture::TearDown();
    }

    std::vector<std::unique_ptr<Side>> peers;
};

TEST_F(P2PFanIn, FiftyStartsAtOnceHalfOfThemDeadLinkEveryLiveOneOnBoundedThreads)
{
    constexpr int kLive = 25, kDead = 25;
    for (int i = 0; i < kLive; ++i) {
        peers.push_back(std::make_unique<Side>());
        Side& peer = *peers.back();
        ASSERT_EQ(start(peer, "peer" + std::to_string(i)), 0);
        peer.peer = {std::uint32_t(i), "bob"};
    }
    for (const auto& peer : peers)
        for (int i = 0; i < 1000 && peer->library->Engine().PublicAddress().port == 0; ++i)
            std::this_thread::sleep_for(10ms);
    std::vector<std::pair<std::string, std::string>> dead;
    for (int i = 0; i < kDead; ++i) {
        const std::string id = "dead" + std::to_string(i);
        dead.emplace_back(id, deadStart(id, relay->address(), relay->port()));
    }

    std::atomic<bool> sampling{true};
    std::atomic<int> peak{0};
    std::thread sampler([&] {
        while (sampling) {
            peak = std::max(peak.load(), threadCount());
            std::this_thread::sleep_for(5ms);
        }
    });
    const int before = threadCount();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kLive; ++i) {
        b.library->SetP2PPacket(dead[i].first.c_str(), int(dead[i].first.size()), dead[i].second.c_str(),
                                unsigned(dead[i].second.size()));
        const std::string hello = "hello from " + peers[i]->id;
        ASSERT_EQ(peers[i]->library->SendP2PPacket(&peers[i]->peer, hello.data(), unsigned(hello.size()),
                                                   HV::P2P::P2P_SEND_RELIABLE),
                  0);
    }
    // Every live start links within the start time-out: its first payload reaches bob.
    const bool allLinked = b.host->waitFor(
        [&](const SessionHost::Records& h) { return h.received.size() >= size_t(kLive); }, timing.startTimeOut + 1s);
    const auto took = std::chrono::steady_clock::now() - started;
    sampling = false;
    sampler.join();
    std::set<std::string> senders;
    for (const auto& r : b.host->records().received)
        senders.insert(r.sender);
    EXPECT_TRUE(allLinked) << senders.size() << " of " << kLive << " live peers linked";
    EXPECT_LT(took, timing.startTimeOut)
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    for (const auto& peer : peers) {
        EXPECT_EQ(senders.count(peer->id), 1u) << peer->id;
        EXPECT_TRUE(peer->host->records().failures.empty()) << peer->id;
    }
    EXPECT_TRUE(b.host->waitFor(
        [&](const SessionHost::Records& h) { return h.requests.size() == size_t(kLive + kDead); }, 2s));
    // bob's host was called on its few callback threads; nothing was started per session.
    EXPECT_LE(peak, before + int(HV::P2P::UserCallbackMgr::kMaxThreads));
}
