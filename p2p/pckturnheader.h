#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// The 16-character relay header in front of a standard header: magic "8888", the peer's IPv4
// address as its network-order bytes read as a little-endian number (8 hex digits) and its port
// in network byte order read the same way (4 hex digits). 10.0.0.2:40000 is 88880200000a409c.
struct PCK_TURN_HEADER
{
    static constexpr std::uint16_t kMagic = 0x8888;
    static constexpr size_t kSize = 16;

    std::uint16_t magic_num = 0;
    std::uint32_t peer_ip = 0;
    std::uint16_t peer_port = 0;

    std::string MakeHeaderData() const;
    bool FillHeaderData(const char* text);

    // False when the text is no dotted IPv4 address.
    bool SetPeer(const std::string& dottedIp, std::uint16_t port);
    std::string PeerIp() const;
    std::uint16_t PeerPort() const;
};

} // namespace P2P
} // namespace HV
