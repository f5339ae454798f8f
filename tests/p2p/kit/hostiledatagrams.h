#pragma once

// Datagrams a stranger who knows an engine's port and the id "alice" of its peer can make up:
// wrong magic, checks and user data without the session's nonce, a forged sender, a header
// length that is not the datagram's, and bytes of no format. None may ever reach a host.
// Header only: its users link the engine themselves.

#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <string>
#include <vector>

namespace p2ptest {

inline std::vector<std::string> hostileDatagrams(size_t payloadSize)
{
    HV::P2P::UDP_ICE_CHECK check;
    check.user_id = "alice";
    check.nonce = std::string(16, 'f');
    const std::string body = std::string(16, 'f') + std::string(payloadSize, 'F');
    const auto userData = [&](size_t length, const char* sender) {
        return HV::P2P::HV_PACKET::MakeHeaders(HV::P2P::kUdpUserData, length, sender) + body;
    };
    return {
        "7778" + HV::P2P::HV_PACKET::Compose(check, "alice").substr(4),
        HV::P2P::HV_PACKET::Compose(check, "alice"),
        userData(body.size(), "alice"),
        userData(body.size(), "mallory"),
        userData(body.size() + 7, "alice"),
        std::string(payloadSize + 60, 'x'),
    };
}

} // namespace p2ptest
