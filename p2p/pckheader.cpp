#include "pckheader.h"

#include "headerfieldreader.h"
#include "logger.h"

#include <cstdio>

namespace HV {
namespace P2P {

std::string PCK_HEADER::PaddedSender(const std::string& id)
{
    return id.size() >= kSenderWidth ? id : std::string(kSenderWidth - id.size(), '0') + id;
}

std::string PCK_HEADER::MakeHeaderData() const
{
    char numbers[13];
    std::snprintf(numbers, sizeof numbers, "%04x%04x%04x", unsigned(magic_num), unsigned(packet_id),
                  unsigned(body_len));
    return numbers + PaddedSender(sender_id);
}

bool PCK_HEADER::FillHeaderData(const char* text)
{
    HeaderFieldReader reader(text);
    const std::uint16_t magic = std::uint16_t(reader.TakeHex(4));
    if (magic != kMagic) {
        hvf::Logger::GetInstance().Error(hvf::FormatText("PCK_HEADER magic_num error : %d", int(magic)));
        return false;
    }
    magic_num = magic;
    packet_id = std::uint16_t(reader.TakeHex(4));
    body_len = std::uint16_t(reader.TakeHex(4));
    sender_id = reader.Take(kSenderWidth);
    return true;
}

} // namespace P2P
} // namespace HV
