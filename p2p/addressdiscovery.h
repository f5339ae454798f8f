#pragma once

// What the engine learns of its own public address: one STUN Binding Request at the start, and
// the relay's answers to the port question of each keep-alive round. Only answers from those
// servers' own addresses count.

#include "datablocks.h"
#include "droplog.h"
#include "p2pinfo.h"
#include "packetsender.h"
#include "stunmessage.h"
#include "udpnet.h"

#include <atomic>
#include <mutex>
#include <string>

namespace HV {
namespace P2P {

class AddressDiscovery
{
public:
    explicit AddressDiscovery(const std::atomic<bool>& trace) : m_trace(trace) {}

    // The servers as resolved at the start; what an earlier run learnt is forgotten.
    void Configure(P2PAddress stun, P2PAddress relay);
    const P2PAddress& Stun() const { return m_stun; }
    const P2PAddress& Relay() const { return m_relay; }
    P2PAddress Public() const;

    // One Binding Request with a new transaction id.
    void SendStunRequest(UdpNet& udp);
    void OnStunAnswer(const UDPDataBlock& block);
    // The relay's answer of this side's public port.
    bool OnPortAnswer(const UDPDataBlock& block, const std::string& text, DropLog& drops);
    // A keep-alive round towards the relay: a dummy it hands back, which keeps the mapping of the
    // public port open, and the question of that port.
    void KeepRelayMapping(const PacketSender& send) const;

private:
    const std::atomic<bool>& m_trace;
    P2PAddress m_stun;
    P2PAddress m_relay;
    StunMessage::TransactionId m_transaction{};
    mutable std::mutex m_mutex;
    P2PAddress m_public;
};

} // namespace P2P
} // namespace HV
