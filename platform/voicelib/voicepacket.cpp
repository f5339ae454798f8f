#include "voicepacket.h"

namespace HV::Voice {

namespace {
constexpr uint64_t kOpusLengthMask = 0x1FFF;
constexpr uint64_t kOpusLastFrameBit = 0x2000;

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::optional<uint64_t> readBigEndian(const uint8_t* data, size_t size, size_t& pos, int bytes)
{
    if (size - pos < static_cast<size_t>(bytes))
        return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | data[pos++];
    return value;
}
} // namespace

void AppendVarint(std::vector<uint8_t>& out, uint64_t value)
{
    if (value < 0x80) {
        out.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x4000) {
        out.push_back(static_cast<uint8_t>(0x80 | (value >> 8)));
        appendBigEndian(out, value, 1);
    } else if (value < 0x200000) {
        out.push_back(static_cast<uint8_t>(0xC0 | (value >> 16)));
        appendBigEndian(out, value, 2);
    } else if (value < 0x10000000) {
        out.push_back(static_cast<uint8_t>(0xE0 | (value >> 24)));
        appendBigEndian(out, value, 3);
    } else if (value < 0x100000000ULL) {
        out.push_back(0xF0);
        appendBigEndian(out, value, 4);
    } else {
        out.push_back(0xF4);
        appendBigEndian(out, value, 8);
    }
}

namespace {
std::optional<int64_t> readVarint(const uint8_t* data, size_t size, size_t& pos, bool nested)
{
    if (pos >= size)
        return std::nullopt;
    const uint8_t first = data[pos++];
    auto rest = [&](uint64_t high, int bytes) -> std::optional<int64_t> {
        const auto low = readBigEndian(data, size, pos, bytes);
        if (!low)
            return std::nullopt;
        // Eight bytes carry the whole value; shifting a 64-bit value by 64 is undefined.
        const uint64_t top = bytes >= 8 ? 0 : high << (8 * bytes);
        return static_cast<int64_t>(top | *low);
    };
    if ((first & 0x80) == 0)
        return first & 0x7F;
    if ((first & 0xC0) == 0x80)
        return rest(first & 0x3F, 1);
    if ((first & 0xE0) == 0xC0)
        return rest(first & 0x1F, 2);
    if ((first & 0xF0) == 0xE0)
        return rest(first & 0x0F, 3);
    switch (first & 0xFC) {
    case 0xF0:
        return rest(0, 4);
    case 0xF4:
        return rest(0, 8);
    case 0xF8: {
        // The negative form wraps one plain number; no writer nests it, and a packet of nested
        // forms would recurse once per byte.
        if (nested)
            return std::nullopt;
        const auto inner = readVarint(data, size, pos, true);
        if (!inner)
            return std::nullopt;
        // Negated as unsigned: the most negative number has no positive counterpart.
        return static_cast<int64_t>(0 - static_cast<uint64_t>(*inner));
    }
    default:
        return ~static_cast<int64_t>(first & 0x03);
    }
}
} // namespace

std::optional<int64_t> ReadVarint(const uint8_t* data, size_t size, size_t& pos)
{
    return readVarint(data, size, pos, false);
}

std::vector<uint8_t> VoicePacket::EncodeOutgoing() const
{
    std::vector<uint8_t> out;
    out.reserve(opus.size() + 12);
    out.push_back(static_cast<uint8_t>(kOpusType << 5));  // target 0: the own channel
    AppendVarint(out, sequence);
    AppendVarint(out, (opus.size() & kOpusLengthMask) | (lastFrame ? kOpusLastFrameBit : 0));
    out.insert(out.end(), opus.begin(), opus.end());
    return out;
}

std::optional<VoicePacket> VoicePacket::DecodeIncoming(const uint8_t* data, size_t size)
{
    if (size < 1 || (data[0] >> 5) != kOpusType)
        return std::nullopt;
    size_t pos = 1;
    const auto session = ReadVarint(data, size, pos);
    const auto sequence = ReadVarint(data, size, pos);
    const auto header = ReadVarint(data, size, pos);
    if (!session || !sequence || !header || *session < 0 || *sequence < 0 || *header < 0)
        return std::nullopt;
    const size_t length = static_cast<size_t>(*header) & kOpusLengthMask;
    if (length > size - pos)
        return std::nullopt;
    VoicePacket packet;
    packet.session = static_cast<unsigned>(*session);
    packet.sequence = static_cast<uint64_t>(*sequence);
    packet.lastFrame = (*header & kOpusLastFrameBit) != 0;
    packet.opus.assign(data + pos, data + pos + length);
    return packet;
}

} // namespace HV::Voice
