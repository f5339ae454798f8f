#pragma once

#include "coturnserver.h"
#include "sessionhost.h"
#include "signalchannel.h"

#include "p2p/chvp2p.h"
#include "p2p/hvp2plib.h"
#include "testplatform/udprelay.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace p2ptest {

// Two engines of one process on loopback, coturn as their STUN server and the platform's relay
// on an address of its own, linked through the test's signalling channel.
class SessionFixture : public ::testing::Test
{
protected:
    struct Side
    {
        std::string id;
        std::unique_ptr<HV::P2P::HVP2PLib> library;
        std::unique_ptr<SessionHost> host;
        HV::P2P::P2PID peer;  // the other side
    };

    void SetUp() override;
    void TearDown() override;

    int start(Side& side, const std::string& id, bool trace = false);
    // The engines' trace switch for SetUp.
    bool traceAtStart = false;
    // The engines' time-outs, taken by every start.
    HV::P2P::CHVp2p::Timing timing;
    HV::P2P::P2PSessionState state(Side& from);
    bool waitLinked(Side& from, int timeoutMs = 20000);
    // Sends from one side and waits until the other has received it.
    bool deliver(Side& from, Side& to, const std::string& payload);

    QTemporaryDir folder;
    std::unique_ptr<CoturnServer> stun;
    std::unique_ptr<testplatform::UdpRelay> relay;
    Side a, b;
};

} // namespace p2ptest
