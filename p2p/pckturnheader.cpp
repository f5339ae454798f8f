#include "pckturnheader.h"

#include "headerfieldreader.h"
#include "logger.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

namespace HV {
namespace P2P {

namespace {

// The wire form reads the network-order bytes as a little-endian number, whatever this host is.
std::uint32_t NetworkBytesAsLittleEndian(const unsigned char* bytes, size_t count)
{
    std::uint32_t value = 0;
    for (size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

std::string PCK_TURN_HEADER::MakeHeaderData() const
{
    char text[17];
    std::snprintf(text, sizeof text, "%04x%08x%04x", unsigned(magic_num), unsigned(peer_ip), unsigned(peer_port));
    return text;
}

bool PCK_TURN_HEADER::FillHeaderData(const char* text)
{
    HeaderFieldReader reader(text);
    const std::uint16_t magic = std::uint16_t(reader.TakeHex(4));
    if (magic != kMagic) {
        hvf::Logger::GetInstance().Error(hvf::FormatText("PCK_TURN_HEADER magic_num error : %d", int(magic)));
        return false;
    }
    magic_num = magic;
    peer_ip = reader.TakeHex(8);
    peer_port = std::uint16_t(reader.TakeHex(4));
    return true;
}

bool PCK_TURN_HEADER::SetPeer(const std::string& dottedIp, std::uint16_t port)
{
    in_addr address{};
    if (::inet_pton(AF_INET, dottedIp.c_str(), &address) != 1)
        return false;
    unsigned char bytes[4];
    std::memcpy(bytes, &address.s_addr, 4);
    peer_ip = NetworkBytesAsLittleEndian(bytes, 4);
    const unsigned char portBytes[2] = {static_cast<unsigned char>(port >> 8), static_cast<unsigned char>(port)};
    peer_port = std::uint16_t(NetworkBytesAsLittleEndian(portBytes, 2));
    return true;
}

std::string PCK_TURN_HEADER::PeerIp() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", peer_ip & 0xff, (peer_ip >> 8) & 0xff, (peer_ip >> 16) & 0xff,
                  (peer_ip >> 24) & 0xff);
    return text;
}

std::uint16_t PCK_TURN_HEADER::PeerPort() const
{
    return std::uint16_t(((peer_port & 0xff) << 8) | (peer_port >> 8));
}

} // namespace P2P
} // namespace HV
