#include "hvpacket.h"

#include "headerfieldreader.h"
#include "logger.h"

#include <cstring>

namespace HV {
namespace P2P {

int HV_PACKET::GetHeaderType(const char* text)
{
    switch (HeaderFieldReader(text).TakeHex(4)) {
    case PCK_HEADER::kMagic:
        return 0;
    case PCK_TURN_HEADER::kMagic:
        return 1;
    default:
        return -1;
    }
}

std::uint16_t HV_PACKET::GetPacketId(const char* text)
{
    PCK_HEADER header;
    switch (GetHeaderType(text)) {
    case 0:
        if (!header.FillHeaderData(text))
            return 0;
        break;
    case 1: {
        PCK_TURN_HEADER turn;
        turn.FillHeaderData(text);
        if (std::strlen(text) < PCK_TURN_HEADER::kSize || !header.FillHeaderData(text + PCK_TURN_HEADER::kSize))
            return 0;
        break;
    }
    default:
        hvf::Logger::GetInstance().Error("packet header type error");
        return 0;
    }
    return header.packet_id;
}

std::string HV_PACKET::MakeHeaders(std::uint16_t packetId, size_t bodyLength, const std::string& senderId,
                                   const std::string* relayIp, std::uint16_t relayPort)
{
    std::string text;
    if (relayIp) {
        PCK_TURN_HEADER turn;
        turn.magic_num = PCK_TURN_HEADER::kMagic;
        if (!turn.SetPeer(*relayIp, relayPort))
            return {};
        text = turn.MakeHeaderData();
    }
    PCK_HEADER header;
    header.magic_num = PCK_HEADER::kMagic;
    header.packet_id = packetId;
    header.body_len = std::uint16_t(bodyLength);
    header.sender_id = senderId;
    text += header.MakeHeaderData();
    if (text.size() != PCK_HEADER::kSize + (relayIp ? PCK_TURN_HEADER::kSize : 0)) {
        hvf::Logger::GetInstance().Error(relayIp ? "turn header stream error" : "header stream error");
        return {};
    }
    return text;
}

std::string HV_PACKET::Compose(const IProtocolMethod& packet, const std::string& senderId)
{
    const std::string body = packet.Body();
    const std::string headers = MakeHeaders(packet.GetId(), body.size(), senderId);
    return headers.empty() ? std::string() : headers + body;
}

bool HV_PACKET::ParseBody(PCK_HEADER& header, const char* text, size_t length, IProtocolMethod& packet)
{
    if (length < PCK_HEADER::kSize || !header.FillHeaderData(text))
        return false;
    const char* body = text + PCK_HEADER::kSize;
    const void* nul = std::memchr(body, '\0', length - PCK_HEADER::kSize);
    const size_t bodyLength = nul ? size_t(static_cast<const char*>(nul) - body) : length - PCK_HEADER::kSize;
    return packet.ParseBody(body, bodyLength);
}

bool HV_PACKET::GetHeaderAndBody(PCK_TURN_HEADER& turnHeader, IProtocolMethod& packet, const char* text,
                                 size_t length, PCK_HEADER& header)
{
    switch (GetHeaderType(text)) {
    case 1:
        if (length < PCK_TURN_HEADER::kSize)
            return false;
        turnHeader.FillHeaderData(text);
        return ParseBody(header, text + PCK_TURN_HEADER::kSize, length - PCK_TURN_HEADER::kSize, packet);
    case 0:
        return ParseBody(header, text, length, packet);
    default:
        hvf::Logger::GetInstance().Error("packet header type error");
        return false;
    }
}

} // namespace P2P
} // namespace HV
