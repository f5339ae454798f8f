#pragma once

#include "packets.h"
#include "pckheader.h"
#include "pckturnheader.h"

#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// Recognising, composing and splitting whole messages: [relay header] standard header body.
struct HV_PACKET
{
    // 0 standard header, 1 relay header, -1 neither; only the first non-blank field decides.
    static int GetHeaderType(const char* text);
    // The standard header's packet id, behind a relay header when one leads; 0 when unreadable.
    static std::uint16_t GetPacketId(const char* text);

    // The header text(s) for a body of bodyLength bytes; empty when the sender id does not fit
    // (the caller logs and sends nothing). With relayIp set, a relay header naming it leads.
    static std::string MakeHeaders(std::uint16_t packetId, size_t bodyLength, const std::string& senderId,
                                   const std::string* relayIp = nullptr, std::uint16_t relayPort = 0);
    static std::string Compose(const IProtocolMethod& packet, const std::string& senderId);

    // Reads the standard header at the start of text and the packet from the body behind it
    // (up to the first NUL and within length).
    static bool ParseBody(PCK_HEADER& header, const char* text, size_t length, IProtocolMethod& packet);
    // The same after stripping a relay header, whose fields go to turnHeader.
    static bool GetHeaderAndBody(PCK_TURN_HEADER& turnHeader, IProtocolMethod& packet, const char* text,
                                 size_t length, PCK_HEADER& header);
};

} // namespace P2P
} // namespace HV
