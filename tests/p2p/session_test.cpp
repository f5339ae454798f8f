#include "sessionfixture.h"

#include "p2p/archivereader.h"
#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

// Rewrites a start packet in flight; everything else passes.
std::string rewriteStart(const std::string& text, void (*change)(HV::P2P::REQ_P2P_START&))
{
    const std::uint16_t id = HV::P2P::HV_PACKET::GetPacketId(text.c_str());
    if (id != HV::P2P::kReqP2PStart && id != HV::P2P::kAckP2PStart)
        return text;
    HV::P2P::REQ_P2P_START request;
    HV::P2P::ACK_P2P_START acknowledgement;
    HV::P2P::REQ_P2P_START& packet = id == HV::P2P::kAckP2PStart ? acknowledgement : request;
    HV::P2P::PCK_HEADER header;
    EXPECT_TRUE(HV::P2P::HV_PACKET::ParseBody(header, text.data(), text.size(), packet));
    change(packet);
    return HV::P2P::HV_PACKET::Compose(packet, packet.user_id);
}

std::string allBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes + std::string("\0\0end", 5);
}

// Every line the engines logged so far; Finalize moves their files into "backup".
QString loggedText()
{
    QString text;
    for (const QString& name : QDir("backup").entryList({"log_*.log"}, QDir::Files)) {
        QFile file("backup/" + name);
        file.open(QIODevice::ReadOnly);
        text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace

class P2PSession : public p2ptest::SessionFixture
{
};

TEST_F(P2PSession, LinksDirectlyOverTheLocalCandidateAndCarriesExactBytesBothWays)
{
    if (a.library->Engine().LocalIp().rfind("127.", 0) == 0)
        GTEST_SKIP() << "this host has no address besides loopback, so local and public candidates coincide";
    const std::string first = allBytes();
    ASSERT_TRUE(deliver(a, b, first));
    ASSERT_TRUE(waitLinked(b));
    EXPECT_EQ(state(a).linked, 1);
    EXPECT_EQ(state(a).relayed, 0);
    EXPECT_EQ(state(a).port, b.library->Engine().BoundPort());  // type 1: the local candidate's port
    ASSERT_TRUE(deliver(b, a, "answer from bob"));
    ASSERT_TRUE(deliver(a, b, std::string(HV::P2P::CHVp2p::MaxPayload(1), 'x')));
    // The sender is the id as the host named it; every payload ends with a zero byte.
    EXPECT_EQ(b.host->records().received[0].sender, "alice");
    EXPECT_TRUE(a.host->records().terminatedPayloads && b.host->records().terminatedPayloads);
    EXPECT_EQ(b.host->records().requests, std::vector<std::string>{"alice"});
}

TEST_F(P2PSession, LinksThroughTheRelayWhenNoDirectCandidateAnswers)
{
    // The messenger carries candidates nobody can check directly: the local port is closed and
    // the public address is the relay's, so only checks that came through the relay match.
    const std::string relayIp = relay->address();
    static std::string relayAddress;
    relayAddress = relayIp;
    p2ptest::SignalChannel::instance().setTap([](const std::string&, const std::string&, std::string& text) {
        text = rewriteStart(text, [](HV::P2P::REQ_P2P_START& p) {
            p.local_port = std::uint16_t(p2ptest::freeUdpPort());
            p.public_ip = relayAddress;
        });
        return true;
    });
    const int forwardedBefore = relay->forwarded();
    ASSERT_TRUE(deliver(a, b, allBytes()));
    ASSERT_TRUE(waitLinked(b));
    EXPECT_EQ(state(a).linked, 1);
    EXPECT_EQ(state(a).relayed, 1);
    EXPECT_EQ(state(a).port, relay->port());
    EXPECT_EQ(state(b).relayed, 1);
    const int forwardedLinked = relay->forwarded();
    ASSERT_TRUE(deliver(b, a, "relayed answer"));
    EXPECT_GT(relay->forwarded(), forwardedLinked);  // the data itself went through the relay
    EXPECT_GT(forwardedLinked, forwardedBefore);
    // A relayed datagram has 16 characters more header: the payload limit is lower.
    const std::string tooLong(HV::P2P::CHVp2p::MaxPayload(3) + 1, 'x');
    EXPECT_EQ(b.library->SendP2PPacket(&b.peer, tooLong.data(), unsigned(tooLong.size()), HV::P2P::P2P_SEND_RELIABLE),
              HV::P2P::P2P_RESULT_PAYLOAD_TOO_LARGE);
    ASSERT_TRUE(deliver(b, a, std::string(HV::P2P::CHVp2p::MaxPayload(3), 'r')));
}

class P2PSessionTraced : public p2ptest::SessionFixture
{
protected:
    void SetUp() override
    {
        traceAtStart = true;
        SessionFixture::SetUp();
    }

};

TEST_F(P2PSessionTraced, KeepAliveRoundsKeepTheRelayMappingAndTheLinkOpen)
{
    // Each round asks the relay for the public port; once that is known, each round also sends a
    // dummy that the relay hands back to its sender, and one to each linked peer's candidate.
    ASSERT_TRUE(b.host->waitFor([&](const SessionHost::Records&) { return relay->portAnswers() >= 2; }, 3s));
    EXPECT_EQ(a.library->Engine().PublicAddress().port, a.library->Engine().BoundPort());
    ASSERT_TRUE(deliver(a, b, "linked before the second round"));
    ASSERT_TRUE(waitLinked(b));
    const int linkedPort = state(a).port;
    ASSERT_TRUE(b.host->waitFor([&](const SessionHost::Records&) { return relay->forwarded() >= 22; }, 12s));
    EXPECT_GE(relay->portAnswers(), 4);
    a.library->Finalize();
    b.library->Finalize();
    const QString text = loggedText();
    EXPECT_TRUE(text.contains(QRegularExpression(
        QString(R"(SendDummy - target_ip\([0-9.]+\), target_port\(%1\))").arg(linkedPort))))
        << "no dummy to the linked candidate";
    EXPECT_TRUE(text.contains("[HV::P2P::CHVp2p::OnUdpDummy]"));
}

TEST_F(P2PSession, EitherSideClosesAndBothHostsAreTold)
{
    for (const bool aCloses : {true, false}) {
        SCOPED_TRACE(aCloses ? "alice closes" : "bob closes");
        ASSERT_TRUE(deliver(a, b, "hello"));
        ASSERT_TRUE(waitLinked(b));
        Side& closer = aCloses ? a : b;
        Side& other = aCloses ? b : a;
        closer.host->forgetClosed();
        other.host->forgetClosed();
        EXPECT_EQ(closer.library->CloseP2PSessionWithUser(&closer.peer), 0);
        const auto told = [](const SessionHost::Records& h) { return !h.closed.empty(); };
        ASSERT_TRUE(closer.host->waitFor(told, 3s));
        ASSERT_TRUE(other.host->waitFor(told, 3s));
        EXPECT_EQ(closer.host->records().closed[0], closer.peer.userId);
        EXPECT_EQ(other.host->records().closed[0], other.peer.userId);
        EXPECT_EQ(state(a).known, 0);
        EXPECT_EQ(state(b).known, 0);
    }
}

TEST_F(P2PSession, StartFailsAfterItsTimeOutWhenThePeerNeverAccepts)
{
    b.host->setAutoAccept(false);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(a.library->SendP2PPacket(&a.peer, "x", 1, HV::P2P::P2P_SEND_UNRELIABLE), 0);
    ASSERT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.failures.empty(); }, 8s));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 4500ms);
    EXPECT_EQ(a.host->records().failures[0].peer.tag, 41u);
    EXPECT_EQ(a.host->records().failures[0].peer.userId, "bob");
    EXPECT_EQ(a.host->records().failures[0].error, 4);
    EXPECT_EQ(b.host->records().requests, std::vector<std::string>{"alice"});
    EXPECT_TRUE(b.host->records().received.empty());
    // The asked side knows the peer but never linked.
    EXPECT_EQ(state(b).known, 1);
    EXPECT_EQ(state(b).linked, 0);
}

TEST_F(P2PSession, FinalizeDuringAStartEndsItAtOnceWithoutACallback)
{
    p2ptest::SignalChannel::instance().setTap([](const std::string&, const std::string&, std::string&) { return false; });
    ASSERT_EQ(a.library->SendP2PPacket(&a.peer, "x", 1, HV::P2P::P2P_SEND_UNRELIABLE), 0);
    std::this_thread::sleep_for(200ms);
    const auto started = std::chrono::steady_clock::now();
    a.library->Finalize();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(a.host->records().failures.empty());
}

TEST_F(P2PSession, RestartsAfterFinalizeAndLinksAgainWithItsTraceLog)
{
    ASSERT_TRUE(deliver(a, b, "first run"));
    a.library->Finalize();
    EXPECT_EQ(state(b).known, 0);  // Finalize closed the session on both sides
    ASSERT_EQ(start(a, "alice", true), 0);
    ASSERT_TRUE(deliver(a, b, "second run"));
    ASSERT_TRUE(waitLinked(b));  // b may receive before its own checks chose the link back
    ASSERT_TRUE(deliver(b, a, "and back"));
    a.library->Finalize();
    b.library->Finalize();
    // The restarted engine logged again, with its trace lines, into a new file of this folder.
    const QString text = loggedText();
    EXPECT_TRUE(text.contains("[TRACE] [HV::P2P::CHVp2p::SendP2PPacket]("));
    EXPECT_TRUE(text.contains("[DEBUG] init done. id(alice)"));
}

TEST_F(P2PSession, FinalizeWaitsForASessionTheHostStartsFromItsCloseCallback)
{
    ASSERT_TRUE(deliver(a, b, "linked"));
    // Finalize closes the session; the game answers the close by sending again at once.
    a.host->whenClosed = [this] { a.library->SendP2PPacket(&a.peer, "again", 5, HV::P2P::P2P_SEND_RELIABLE); };
    const auto started = std::chrono::steady_clock::now();
    a.library->Finalize();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(a.host->records().closed.size(), 1u);
    EXPECT_TRUE(a.host->records().failures.empty());  // the stop ended that start without a callback
}

TEST_F(P2PSession, RefusesPayloadsThatDoNotFitOneDatagram)
{
    const std::string tooLong(HV::P2P::CHVp2p::MaxPayload(3) + 1, 'y');
    EXPECT_EQ(a.library->SendP2PPacket(&a.peer, tooLong.data(), unsigned(tooLong.size()), HV::P2P::P2P_SEND_RELIABLE),
              HV::P2P::P2P_RESULT_PAYLOAD_TOO_LARGE);
    EXPECT_EQ(b.host->records().requests.size(), 0u);  // no session was started for it
    EXPECT_EQ(a.library->SendP2PPacket(&a.peer, nullptr, 5, HV::P2P::P2P_SEND_RELIABLE),
              HV::P2P::P2P_RESULT_BAD_ARGUMENT);
}

TEST_F(P2PSession, UnknownPeerHasAnEmptyState)
{
    HV::P2P::P2PSessionState filled;
    filled.linked = filled.known = filled.relayed = 1;
    filled.port = 5;
    const HV::P2P::P2PID nobody{0, "nobody"};
    EXPECT_EQ(a.library->GetP2PSessionState(&nobody, &filled), 0);
    EXPECT_EQ(filled.linked + filled.known + filled.relayed + filled.port, 0);
}

namespace {

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

TEST_F(P2PSession, AFailedStartStopsEverythingItStartedAndTheNextStartWorks)
{
    const int before = threadCount();
    HV::P2P::HVP2PLib third;
    SessionHost host(&third);
    HV::P2P::P2PConfig config;
    config.entries[0] = {"carol", a.library->Engine().BoundPort()};  // taken by alice
    config.entries[1] = {"127.0.0.1", stun->port()};
    config.entries[2] = {relay->address(), relay->port()};
    config.workerPairCount = 3;
    EXPECT_EQ(third.Initialize(&config, &host, &p2ptest::SignalChannel::send), HV::P2P::P2P_RESULT_SOCKET);
    EXPECT_EQ(threadCount(), before);
    config.entries[0].port = 0;
    ASSERT_EQ(third.Initialize(&config, &host, &p2ptest::SignalChannel::send), 0);
    EXPECT_EQ(threadCount(), before + 3 * 2 + 4);  // the worker pairs, keep-alive, delivery, sessions, socket
    EXPECT_EQ(third.Initialize(&config, &host, &p2ptest::SignalChannel::send), HV::P2P::P2P_RESULT_BAD_ARGUMENT);
    third.Finalize();
    EXPECT_EQ(threadCount(), before);
    // Alice's engine never noticed.
    ASSERT_TRUE(deliver(a, b, "still here"));
}
