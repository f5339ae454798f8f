#include "sessionfixture.h"

#include <algorithm>
#include <atomic>
#include <ostream>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

struct Ending
{
    const char* callback;
    bool destroy;  // delete the instance instead of finalizing it
};

// Stable test names: the parameter's bytes include a pointer.
void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.callback << (ending.destroy ? " deletes" : " finalizes");
}

std::string nameOf(const ::testing::TestParamInfo<Ending>& info)
{
    return std::string(info.param.callback) + (info.param.destroy ? "Deletes" : "Finalizes");
}

} // namespace

// A game may end the library from inside any of its callbacks: the call returns, nothing aborts,
// and the library (or a new instance) starts again afterwards.
class P2PTeardownInCallback : public p2ptest::SessionFixture, public ::testing::WithParamInterface<Ending>
{
protected:
    // Arms side's host to end its library inside the named callback, once.
    void endInside(Side& side, const std::string& callback)
    {
        side.host->whenCalled = [this, &side, callback](const std::string& called) {
            if (called != callback || ended.exchange(true))
                return;
            if (GetParam().destroy) {
                p2ptest::SignalChannel::instance().detach(side.id);
                side.library.reset();
            } else {
                side.library->Finalize();
            }
            returned = true;
        };
    }

    bool waitReturned(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!returned && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return returned;
    }

    // Sends once and waits until the payload arrived; an older payload of the ended run (one that
    // waited for the link) may arrive around it.
    bool arrives(Side& from, Side& to, const std::string& payload)
    {
        // The sender may have accepted but not yet selected a candidate (result 8): it tries again.
        int result = HV::P2P::P2P_RESULT_NOT_LINKED;
        for (int i = 0; i < 300 && result == HV::P2P::P2P_RESULT_NOT_LINKED; ++i) {
            result = from.library->SendP2PPacket(&from.peer, payload.data(), unsigned(payload.size()),
                                                 HV::P2P::P2P_SEND_RELIABLE);
            if (result == HV::P2P::P2P_RESULT_NOT_LINKED)
                std::this_thread::sleep_for(10ms);
        }
        return result == 0
               && to.host->waitFor(
                   [&](const SessionHost::Records& h) {
                       return std::any_of(h.received.begin(), h.received.end(),
                                          [&](const SessionHost::Received& r) { return r.payload == payload; });
                   },
                   8s);
    }

    std::atomic<bool> ended{false};
    std::atomic<bool> returned{false};
};

TEST_P(P2PTeardownInCallback, ReturnsAndTheLibraryStartsAgain)
{
    const std::string callback = GetParam().callback;
    Side& ender = callback == "fail" ? a : b;
    endInside(ender, callback);
    if (callback == "packet") {
        ASSERT_TRUE(deliver(a, b, "last words"));
    } else if (callback == "closed") {
        ASSERT_TRUE(deliver(a, b, "linked"));
        ASSERT_EQ(a.library->CloseP2PSessionWithUser(&a.peer), 0);
    } else {
        b.host->setAutoAccept(false);
        ASSERT_EQ(a.library->SendP2PPacket(&a.peer, "x", 1, HV::P2P::P2P_SEND_RELIABLE), 0);
    }
    ASSERT_TRUE(waitReturned(10s));
    ender.host->whenCalled = nullptr;
    ASSERT_EQ(start(ender, ender.id), 0);
    b.host->setAutoAccept(true);
    // The other side may still hold the old, never accepted session: the new start replaces it.
    Side& other = &ender == &a ? b : a;
    EXPECT_TRUE(arrives(ender, other, "after the restart"));
    EXPECT_TRUE(arrives(other, ender, "and back"));
}

INSTANTIATE_TEST_SUITE_P(, P2PTeardownInCallback,
                         ::testing::Values(Ending{"packet", false}, Ending{"packet", true}, Ending{"closed", false},
                                           Ending{"closed", true}, Ending{"request", false},
                                           Ending{"request", true}, Ending{"fail", false}, Ending{"fail", true}),
                         nameOf);
