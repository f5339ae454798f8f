#pragma once

// How the engine's messages leave: by UDP straight to an address, through the relay with a
// relay header in front, or as a system message through the host. Set up by the engine's start
// before any thread sends, cleared at its stop after every sender ended.

#include "p2pinfo.h"
#include "p2ptypes.h"
#include "udpnet.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

class IProtocolMethod;

class PacketSender
{
public:
    // A burst: checks 0-49 to the local candidate, 50-99 to the public one, 100-109 through the relay.
    static constexpr int kLocalChecks = 50, kPublicChecks = 50, kRelayChecks = 10;
    static constexpr int kBurstChecks = kLocalChecks + kPublicChecks + kRelayChecks;

    explicit PacketSender(const std::atomic<bool>& trace) : m_trace(trace) {}

    void Configure(UdpNet* udp, const std::string& myId, SysMsgFunc sysMsg);
    void Clear() { m_udp = nullptr; }
    UdpNet* Udp() const { return m_udp; }

    // A signalling text made ready for the host's function: composed while the engine's state
    // may be read, handed over once no lock of the engine is held any more, since the host may
    // call the library (or end it) from inside its function.
    struct SystemMessage
    {
        SysMsgFunc function = nullptr;
        std::string from, to, text;
        void Deliver() const;
    };

    void SendMsgUseUdpNet(const std::string& host, std::uint16_t port, const IProtocolMethod& packet) const;
    void Send4Turn(const IProtocolMethod& packet, const P2PAddress& target, const P2PAddress& relay) const;
    SystemMessage ComposeSystemMessage(const std::string& remoteId, const IProtocolMethod& packet) const;
    // One user-data datagram to the peer's linked candidate, written on the stack and handed to
    // the socket from the calling thread.
    void SendUserPacket(const void* data, unsigned size, const P2PInfo& record) const;
    // Check number index of a burst, and one check to the candidate of a type.
    void SendCheck(const P2PInfo& record, int index) const;
    void SendCheckTo(const P2PInfo& record, int type) const;
    void SendDummy(const P2PAddress& target) const;

private:
    const std::atomic<bool>& m_trace;
    UdpNet* m_udp = nullptr;
    std::string m_myId;
    std::string m_myPaddedId;
    SysMsgFunc m_sysMsg = nullptr;
};

} // namespace P2P
} // namespace HV
