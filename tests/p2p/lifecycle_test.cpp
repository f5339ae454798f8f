#include "sessionfixture.h"

#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <ostream>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

std::uint16_t packetId(const std::string& text)
{
    return HV::P2P::HV_PACKET::GetPacketId(text.c_str());
}

bool receivedPayload(const SessionHost::Records& h, const std::string& payload)
{
    return std::any_of(h.received.begin(), h.received.end(),
                       [&](const SessionHost::Received& r) { return r.payload == payload; });
}

// Runs body on a thread of its own and waits for it. A library that deadlocked can be neither
// joined nor torn down: the program ends there, failed, instead of hanging the suite.
void mustReturn(const char* what, std::chrono::milliseconds timeout, const std::function<void()>& body)
{
    std::promise<void> returned;
    auto future = returned.get_future();
    std::thread thread([&] {
        body();
        returned.set_value();
    });
    if (future.wait_for(timeout) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not return within " << timeout.count() << " ms";
        std::fflush(stdout);
        std::_Exit(1);
    }
    thread.join();
}

} // namespace

// Two hosts whose sessions start, end and restart: short time-outs, so that what waits for them
// takes a second or two.
class P2PLifecycle : public p2ptest::SessionFixture
{
protected:
    void SetUp() override
    {
        timing.startTimeOut = 1500ms;
        timing.keepAliveRound = 200ms;
        timing.keepAliveTimeOut = 1200ms;
        SessionFixture::SetUp();
    }

    void TearDown() override
    {
        p2ptest::SignalChannel::instance().setTap({});
        SessionFixture::TearDown();
    }

    int send(Side& from, const std::string& payload)
    {
        return from.library->SendP2PPacket(&from.peer, payload.data(), unsigned(payload.size()),
                                           HV::P2P::P2P_SEND_RELIABLE);
    }

    // Sends until the library takes the payload (a side that accepted may not have chosen its link
    // yet, or may still hold a session that is about to end), then waits for its arrival.
    bool arrives(Side& from, Side& to, const std::string& payload)
    {
        const auto deadline = std::chrono::steady_clock::now() + 6s;
        int result = send(from, payload);
        while (result == HV::P2P::P2P_RESULT_NOT_LINKED && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            result = send(from, payload);
        }
        return result == 0
               && to.host->waitFor([&](const SessionHost::Records& h) { return receivedPayload(h, payload); }, 6s);
    }
};

TEST_F(P2PLifecycle, PayloadsThatWaitedForTheLinkArriveBeforeLaterOnes)
{
    b.host->setAutoAccept(false);
    const size_t waiting = HV::P2P::CHVp2p::kPendingPayloads;
    const size_t afterThem = 1000;
    std::vector<std::uint32_t> taken;  // the numbers of the sends the library took (result 0)
    std::thread sender([&] {
        std::string payload(900, 'p');
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (std::uint32_t n = 0; taken.size() < waiting + afterThem && std::chrono::steady_clock::now() < deadline;
             ++n) {
            std::memcpy(&payload[0], &n, sizeof n);
            if (send(a, payload) == 0)
                taken.push_back(n);
        }
    });
    const bool asked = b.host->waitFor([](const SessionHost::Records& h) { return !h.requests.empty(); }, 3s);
    if (asked) {
        // The acceptance comes late: the first payloads wait for the link meanwhile.
        std::this_thread::sleep_for(300ms);
        b.library->AcceptP2PSessionWithUser(&b.peer);
    }
    sender.join();
    ASSERT_TRUE(asked);
    ASSERT_EQ(taken.size(), waiting + afterThem);
    b.host->waitFor([&](const SessionHost::Records& h) { return h.received.size() >= taken.size(); }, 5s);
    std::vector<std::uint32_t> arrived;
    for (const auto& r : b.host->records().received) {
        std::uint32_t n = 0;
        std::memcpy(&n, r.payload.data(), sizeof n);
        arrived.push_back(n);
    }
    ASSERT_GE(arrived.size(), waiting);
    EXPECT_EQ(std::vector<std::uint32_t>(arrived.begin(), arrived.begin() + long(waiting)),
              std::vector<std::uint32_t>(taken.begin(), taken.begin() + long(waiting)))
        << "the payloads that waited did not arrive first";
    const auto overtaken = std::adjacent_find(arrived.begin(), arrived.end(), std::greater_equal<>());
    EXPECT_TRUE(overtaken == arrived.end()) << "payload " << *(overtaken + 1) << " arrived after " << *overtaken;
}

namespace {

struct Inside
{
    const char* name;
    std::uint16_t packet;  // the text whose hand-over the ending host is in
    bool bobEnds;
};

void PrintTo(const Inside& inside, std::ostream* out)
{
    *out << inside.name;
}

} // namespace

// A host ends its library from inside its own system-message function, called from inside one of
// the library's operations: both return, and the library starts again.
class P2PFinalizeInsideTheHostFunction : public P2PLifecycle, public ::testing::WithParamInterface<Inside>
{
};

TEST_P(P2PFinalizeInsideTheHostFunction, ReturnsAndTheLibraryStartsAgain)
{
    const Inside inside = GetParam();
    Side& ender = inside.bobEnds ? b : a;
    if (inside.packet == HV::P2P::kReqP2PCloseUser) {
        ASSERT_TRUE(deliver(a, b, "linked"));
    }
    if (inside.packet == HV::P2P::kAckP2PStart) {
        b.host->setAutoAccept(false);
        ASSERT_EQ(send(a, "x"), 0);
        ASSERT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return !h.requests.empty(); }, 3s));
    }
    std::atomic<bool> ended{false};
    p2ptest::SignalChannel::instance().setTap([&](const std::string& from, const std::string&, std::string& text) {
        if (from == ender.id && packetId(text) == inside.packet && !ended.exchange(true))
            ender.library->Finalize();
        return true;
    });
    mustReturn(inside.name, 10s, [&] {
        switch (inside.packet) {
        case HV::P2P::kReqP2PStart:
            send(a, "start");
            break;
        case HV::P2P::kAckP2PStart:
            b.library->AcceptP2PSessionWithUser(&b.peer);
            break;
        default:
            a.library->CloseP2PSessionWithUser(&a.peer);
        }
    });
    p2ptest::SignalChannel::instance().setTap({});
    EXPECT_TRUE(ended);
    b.host->setAutoAccept(true);
    ASSERT_EQ(start(ender, ender.id), 0);
    Side& other = &ender == &a ? b : a;
    EXPECT_TRUE(arrives(ender, other, "after the restart"));
    EXPECT_TRUE(arrives(other, ender, "and back"));
}

INSTANTIATE_TEST_SUITE_P(, P2PFinalizeInsideTheHostFunction,
                         ::testing::Values(Inside{"StartTextOfSendP2PPacket", HV::P2P::kReqP2PStart, false},
                                           Inside{"AcceptanceOfAcceptP2PSessionWithUser", HV::P2P::kAckP2PStart, true},
                                           Inside{"CloseOfCloseP2PSessionWithUser", HV::P2P::kReqP2PCloseUser, false}),
                         [](const ::testing::TestParamInfo<Inside>& info) { return std::string(info.param.name); });

TEST_F(P2PLifecycle, FinalizeInsideTheCloseOfASessionThatDidNotLinkReturns)
{
    // bob's acceptance never reaches alice, so his session cannot link; when it ends, the library's
    // session thread hands its close to bob's host, which ends the library there.
    std::atomic<bool> dropping{true}, ended{false}, returned{false};
    p2ptest::SignalChannel::instance().setTap([&](const std::string& from, const std::string&, std::string& text) {
        if (from != "bob")
            return true;
        if (packetId(text) == HV::P2P::kAckP2PStart && dropping.exchange(false))
            return false;
        if (packetId(text) == HV::P2P::kReqP2PCloseUser && !ended.exchange(true)) {
            b.library->Finalize();
            returned = true;
        }
        return true;
    });
    ASSERT_EQ(send(a, "one"), 0);
    for (int i = 0; i < 500 && !returned; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(returned);
    p2ptest::SignalChannel::instance().setTap({});
    ASSERT_EQ(start(b, "bob"), 0);
    EXPECT_TRUE(arrives(a, b, "after the restart"));
    EXPECT_TRUE(arrives(b, a, "and back"));
}

namespace {

struct Ending
{
    const char* name;
    bool closeLost;  // the messenger loses every text of the ending host
};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.name;
}

} // namespace

// bob's host ends its library while alice streams to him, and alice's game starts a new session
// whenever one ends, as a game that keeps sending does.
class P2PEndOfAPeer : public P2PLifecycle, public ::testing::WithParamInterface<Ending>
{
};

TEST_P(P2PEndOfAPeer, TheOtherSideLearnsOfItAndNoNewSessionLinks)
{
    ASSERT_TRUE(deliver(a, b, "linked"));
    ASSERT_TRUE(waitLinked(b));
    std::atomic<bool> streaming{true};
    std::thread stream([&] {
        while (streaming) {
            send(a, "frame");
            std::this_thread::sleep_for(1ms);
        }
    });
    if (GetParam().closeLost)
        p2ptest::SignalChannel::instance().setTap(
            [](const std::string& from, const std::string&, std::string&) { return from != "bob"; });
    const size_t requests = b.host->records().requests.size();
    b.library->Finalize();
    // alice is told at once when bob's close reaches her, else when her keep-alive time-out ends.
    EXPECT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); },
                                timing.keepAliveTimeOut + 1s));
    // The starts alice makes after the end fail after their time-out; none links.
    EXPECT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.failures.empty(); },
                                timing.keepAliveTimeOut + timing.startTimeOut + 2s));
    streaming = false;
    stream.join();
    EXPECT_EQ(state(a).linked, 0);
    EXPECT_EQ(a.host->records().closed, std::vector<std::string>{"bob"});
    // bob's host was asked about nothing while its library ended.
    EXPECT_EQ(b.host->records().requests.size(), requests);
}

INSTANTIATE_TEST_SUITE_P(, P2PEndOfAPeer,
                         ::testing::Values(Ending{"CloseReachesThePeer", false}, Ending{"CloseIsLost", true}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(P2PLifecycle, AnAcceptanceThatArrivesAfterTheCloseIsDroppedAndTheNewStartLinks)
{
    // bob's first acceptance is held back by the messenger and handed over late.
    std::mutex heldMutex;
    std::string held;
    std::atomic<bool> holding{true};
    p2ptest::SignalChannel::instance().setTap([&](const std::string& from, const std::string&, std::string& text) {
        if (from != "bob" || packetId(text) != HV::P2P::kAckP2PStart || !holding.exchange(false))
            return true;
        std::lock_guard<std::mutex> lock(heldMutex);
        held = text;
        return false;
    });
    ASSERT_EQ(send(a, "one"), 0);
    ASSERT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return !h.requests.empty(); }, 3s));
    for (int i = 0; i < 300 && holding; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(holding);
    ASSERT_EQ(a.library->CloseP2PSessionWithUser(&a.peer), 0);
    EXPECT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); }, 3s))
        << "the close was not answered";
    ASSERT_EQ(send(a, "two"), 0);
    std::this_thread::sleep_for(200ms);
    {
        std::lock_guard<std::mutex> lock(heldMutex);
        a.library->SetP2PPacket("bob", 3, held.c_str(), unsigned(held.size()));
    }
    EXPECT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return receivedPayload(h, "two"); }, 5s));
    EXPECT_TRUE(arrives(b, a, "back"));
    EXPECT_TRUE(arrives(a, b, "three"));
    EXPECT_FALSE(receivedPayload(b.host->records(), "one"));  // its session was closed before it linked
    // The new session closes as any does: both hosts are told.
    a.host->forgetClosed();
    b.host->forgetClosed();
    ASSERT_EQ(a.library->CloseP2PSessionWithUser(&a.peer), 0);
    EXPECT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); }, 3s));
    EXPECT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); }, 3s));
}

TEST_F(P2PLifecycle, AnAcceptedSessionThatCannotLinkEndsAndTheNextStartLinks)
{
    // bob's acceptance never reaches alice: she sends no checks, and drops his.
    std::atomic<bool> dropping{true};
    p2ptest::SignalChannel::instance().setTap([&](const std::string& from, const std::string&, std::string& text) {
        return from != "bob" || packetId(text) != HV::P2P::kAckP2PStart || !dropping.exchange(false);
    });
    ASSERT_EQ(send(a, "one"), 0);
    ASSERT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.failures.empty(); },
                                timing.startTimeOut + 2s));
    // bob accepted a session that can never link: it ends after the same time-out, and his host is told.
    EXPECT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); },
                                timing.startTimeOut + 2s));
    EXPECT_EQ(state(b).known, 0);
    EXPECT_TRUE(arrives(a, b, "two"));
    EXPECT_TRUE(arrives(b, a, "back"));
}
