#include "stunmessage.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace HV {
namespace P2P {

namespace {

constexpr std::uint32_t kMagicCookie = 0x2112A442;
constexpr std::uint16_t kBindingRequest = 0x0001;
constexpr std::uint16_t kBindingSuccess = 0x0101;
constexpr std::uint16_t kXorMappedAddress = 0x0020;
constexpr size_t kHeaderSize = 20;

std::uint16_t Read16(const unsigned char* p)
{
    return std::uint16_t((p[0] << 8) | p[1]);
}

std::uint32_t Read32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

} // namespace

StunMessage::TransactionId StunMessage::RandomTransactionId()
{
    std::random_device random;
    TransactionId id;
    for (auto& byte : id)
        byte = std::uint8_t(random());
    return id;
}

std::string StunMessage::BindingRequest(const TransactionId& id)
{
    std::string request(kHeaderSize, '\0');
    request[0] = char(kBindingRequest >> 8);
    request[1] = char(kBindingRequest & 0xff);
    for (int i = 0; i < 4; ++i)
        request[4 + i] = char((kMagicCookie >> (24 - 8 * i)) & 0xff);
    std::memcpy(&request[8], id.data(), id.size());
    return request;
}

StunMessage::Answer StunMessage::Parse(const unsigned char* data, size_t length, const TransactionId& id,
                                       std::string& ip, std::uint16_t& port)
{
    if (length < kHeaderSize || Read16(data) != kBindingSuccess)
        return Answer::NotSuccess;
    if (Read32(data + 4) != kMagicCookie || std::memcmp(data + 8, id.data(), id.size()) != 0)
        return Answer::OtherRequest;
    size_t offset = kHeaderSize;
    while (offset + 4 <= length) {
        const std::uint16_t type = Read16(data + offset);
        const size_t valueLength = Read16(data + offset + 2);
        const unsigned char* value = data + offset + 4;
        if (valueLength > length - offset - 4)
            break;
        // Family 0x01 is IPv4; an IPv6 value has no four-byte address to read.
        if (type == kXorMappedAddress && valueLength >= 8 && value[1] == 0x01) {
            port = std::uint16_t(Read16(value + 2) ^ (kMagicCookie >> 16));
            const std::uint32_t address = Read32(value + 4) ^ kMagicCookie;
            char text[16];
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xff,
                          (address >> 8) & 0xff, address & 0xff);
            ip = text;
            return Answer::Mapped;
        }
        offset += 4 + ((valueLength + 3) & ~size_t(3));
    }
    return Answer::NoAddress;
}

} // namespace P2P
} // namespace HV
