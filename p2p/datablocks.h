#pragma once

// The records the engine's threads hand each other through their queues.

#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// One received datagram; data.c_str() ends with a NUL after the bytes.
struct UDPDataBlock
{
    std::string data;
    std::string senderIp;
    std::uint16_t senderPort = 0;
    bool fromStun = false;  // from the STUN server's address and port
};

// One system message handed in by the host.
struct TCPDataBlock
{
    std::string fromId;
    std::string text;
};

// One received payload on its way to the host, with the sender's id as the host named it.
struct UDP_USER_DATA
{
    std::string senderId;
    std::string payload;
};

} // namespace P2P
} // namespace HV
