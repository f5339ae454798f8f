#include "coturnserver.h"
#include "natlab.h"
#include "netns.h"
#include "sessionhost.h"
#include "signalchannel.h"

#include "p2p/chvp2p.h"
#include "p2p/hvp2plib.h"
#include "testplatform/udprelay.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::NatLab;
using p2ptest::SessionHost;

namespace {

struct NatSide
{
    std::string id;
    std::string ns;
    HV::P2P::HVP2PLib library;
    SessionHost host{&library};
    HV::P2P::P2PID peer;
};

} // namespace

TEST(P2PNat, HostsBehindMasqueradingRoutersLinkAndLearnTheirPublicAddress)
{
    const std::string why = NatLab::unavailable();
    if (!why.empty())
        GTEST_SKIP() << "no NAT lab on this machine: " << why;
    NatLab lab;
    ASSERT_TRUE(lab.build()) << lab.error();
    QTemporaryDir folder;
    p2ptest::CoturnServer stun(folder.path().toStdString(), NatLab::kStunAddress, lab.wan());
    ASSERT_TRUE(stun.start()) << stun.error();
    testplatform::UdpRelay relay(NatLab::kRelayAddress);
    bool relayUp = false;
    ASSERT_TRUE(p2ptest::inNetworkNamespace(lab.wan(), [&] { relayUp = relay.start(); }));
    ASSERT_TRUE(relayUp);

    NatSide a, b;
    a.id = "alice", a.ns = lab.hostA(), a.peer = {1, "bob"};
    b.id = "bob", b.ns = lab.hostB(), b.peer = {2, "alice"};
    for (NatSide* side : {&a, &b}) {
        p2ptest::SignalChannel::instance().attach(side->id, &side->library);
        HV::P2P::P2PConfig config;
        config.entries[0] = {side->id, 0};
        config.entries[1] = {NatLab::kStunAddress, stun.port()};
        config.entries[2] = {NatLab::kRelayAddress, relay.port()};
        int result = -1;
        // The engine's socket and threads are made in the host's namespace and stay there.
        ASSERT_TRUE(p2ptest::inNetworkNamespace(side->ns, [&] {
            result = side->library.Initialize(&config, &side->host, &p2ptest::SignalChannel::send);
        }));
        ASSERT_EQ(result, 0);
    }
    // coturn sees each host as its router's public address.
    for (int i = 0; i < 300 && (a.library.Engine().PublicAddress().ip.empty() || b.library.Engine().PublicAddress().ip.empty()); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(a.library.Engine().PublicAddress().ip, NatLab::kRouterAPublic);
    EXPECT_EQ(b.library.Engine().PublicAddress().ip, NatLab::kRouterBPublic);
    EXPECT_EQ(a.library.Engine().LocalIp(), "192.168.23.2");

    const std::string hello("through the routers\0!", 21);
    ASSERT_EQ(a.library.SendP2PPacket(&a.peer, hello.data(), unsigned(hello.size()), HV::P2P::P2P_SEND_RELIABLE), 0);
    ASSERT_TRUE(b.host.waitFor([](const SessionHost::Records& r) { return !r.received.empty(); }, 8s));
    EXPECT_EQ(b.host.records().received[0].payload, hello);
    HV::P2P::P2PSessionState state;
    for (int i = 0; i < 300; ++i) {
        b.library.GetP2PSessionState(&b.peer, &state);
        if (state.linked)
            break;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(state.linked, 1);
    ASSERT_EQ(b.library.SendP2PPacket(&b.peer, "back", 4, HV::P2P::P2P_SEND_RELIABLE), 0);
    ASSERT_TRUE(a.host.waitFor([](const SessionHost::Records& r) { return !r.received.empty(); }, 5s));
    EXPECT_EQ(a.host.records().received[0].payload, "back");

    a.library.GetP2PSessionState(&a.peer, &state);
    // The local candidates sit in different private networks, so the link is public or relayed.
    const char* reached = state.relayed ? "relay (3)" : "public (2)";
    std::printf("link type reached behind NAT: %s, port %d\n", reached, state.port);
    ::testing::Test::RecordProperty("link_type", reached);
    EXPECT_EQ(state.linked, 1);

    for (NatSide* side : {&a, &b}) {
        side->library.Finalize();
        p2ptest::SignalChannel::instance().detach(side->id);
    }
    relay.stop();
}
