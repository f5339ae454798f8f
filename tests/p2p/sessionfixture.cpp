#include "sessionfixture.h"

#include <algorithm>
#include <thread>

using namespace std::chrono_literals;

namespace p2ptest {

void SessionFixture::SetUp()
{
    stun = std::make_unique<CoturnServer>(folder.path().toStdString());
    ASSERT_TRUE(stun->start()) << stun->error();
    relay = std::make_unique<testplatform::UdpRelay>("127.0.0.2");
    ASSERT_TRUE(relay->start());
    ASSERT_EQ(start(a, "alice", traceAtStart), 0);
    ASSERT_EQ(start(b, "bob", traceAtStart), 0);
    a.peer = {41, "bob"};
    b.peer = {42, "alice"};
    // Both know their public address before anything is signalled.
    for (Side* side : {&a, &b})
        for (int i = 0; i < 1000 && side->library->Engine().PublicAddress().port == 0; ++i)
            std::this_thread::sleep_for(10ms);
}

void SessionFixture::TearDown()
{
    for (Side* side : {&a, &b}) {
        if (side->library)
            side->library->Finalize();
        SignalChannel::instance().detach(side->id);
        side->library.reset();
    }
    SignalChannel::instance().setTap({});
}

int SessionFixture::start(Side& side, const std::string& id, bool trace)
{
    side.id = id;
    if (!side.library)
        side.library = std::make_unique<HV::P2P::HVP2PLib>();
    side.host = std::make_unique<SessionHost>(side.library.get());
    SignalChannel::instance().attach(id, side.library.get());
    HV::P2P::P2PConfig config;
    config.entries[0] = {id, 0};
    config.entries[1] = {"127.0.0.1", stun->port()};
    config.entries[2] = {relay->address(), relay->port()};
    config.traceLog = trace;
    side.library->Engine().SetTiming(timing);
    return side.library->Initialize(&config, side.host.get(), &SignalChannel::send);
}

HV::P2P::P2PSessionState SessionFixture::state(Side& from)
{
    HV::P2P::P2PSessionState result;
    from.library->GetP2PSessionState(&from.peer, &result);
    return result;
}

bool SessionFixture::waitLinked(Side& from, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (state(from).linked)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool SessionFixture::deliver(Side& from, Side& to, const std::string& payload)
{
    const size_t before = to.host->records().received.size();
    if (from.library->SendP2PPacket(&from.peer, payload.data(), unsigned(payload.size()), HV::P2P::P2P_SEND_RELIABLE)
        != 0)
        return false;
    // Another payload still on its way may arrive first: wait for this one.
    return to.host->waitFor(
        [&](const SessionHost::Records& h) {
            return std::any_of(h.received.begin() + long(std::min(before, h.received.size())), h.received.end(),
                               [&](const SessionHost::Received& r) { return r.payload == payload; });
        },
        30s);
}

} // namespace p2ptest
