#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// The 44-character text header in front of every message: magic, packet id, body length (four
// hex digits each) and the sender id right-aligned in 32 characters, padded with '0'.
struct PCK_HEADER
{
    static constexpr std::uint16_t kMagic = 0x7777;
    static constexpr size_t kSize = 44;
    static constexpr size_t kSenderWidth = 32;

    std::uint16_t magic_num = 0;
    std::uint16_t packet_id = 0;
    std::uint16_t body_len = 0;
    std::string sender_id;

    // An id longer than 32 characters is written whole, so the text is longer than kSize;
    // senders refuse such a header.
    std::string MakeHeaderData() const;
    // False, with the record unchanged, when the text does not start with the magic.
    bool FillHeaderData(const char* text);

    static std::string PaddedSender(const std::string& id);
};

} // namespace P2P
} // namespace HV
