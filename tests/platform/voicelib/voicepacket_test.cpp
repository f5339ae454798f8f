#include "platform/voicelib/voicepacket.h"

#include <gtest/gtest.h>

namespace {

using HV::Voice::AppendVarint;
using HV::Voice::ReadVarint;
using HV::Voice::VoicePacket;

// Each length class of the protocol's integers, at both of its edges.
TEST(VoicePacket, VarintsRoundTripAtEveryWidth)
{
    const std::pair<uint64_t, size_t> cases[] = {
        {0, 1}, {0x7F, 1}, {0x80, 2}, {0x3FFF, 2}, {0x4000, 3}, {0x1FFFFF, 3},
        {0x200000, 4}, {0xFFFFFFF, 4}, {0x10000000, 5}, {0xFFFFFFFFULL, 5}, {0x100000000ULL, 9}};
    for (const auto& [value, width] : cases) {
        std::vector<uint8_t> bytes;
        AppendVarint(bytes, value);
        EXPECT_EQ(bytes.size(), width) << value;
        size_t pos = 0;
        EXPECT_EQ(ReadVarint(bytes.data(), bytes.size(), pos), static_cast<int64_t>(value)) << value;
        EXPECT_EQ(pos, width);
        size_t shortPos = 0;
        EXPECT_FALSE(ReadVarint(bytes.data(), bytes.size() - 1, shortPos)) << "truncated " << value;
    }
}

TEST(VoicePacket, ReadsNegativeForms)
{
    const uint8_t smallNegative[] = {0xFD};          // ~1
    const uint8_t recursiveNegative[] = {0xF8, 0x05}; // -5
    size_t pos = 0;
    EXPECT_EQ(ReadVarint(smallNegative, 1, pos), -2);
    pos = 0;
    EXPECT_EQ(ReadVarint(recursiveNegative, 2, pos), -5);
}

TEST(VoicePacket, RefusesNestedNegativesAndNegatesTheMostNegativeNumberWithoutOverflow)
{
    const uint8_t nested[] = {0xF8, 0xF8, 0x05};
    size_t pos = 0;
    EXPECT_FALSE(ReadVarint(nested, sizeof nested, pos));
    const uint8_t mostNegative[] = {0xF8, 0xF4, 0x80, 0, 0, 0, 0, 0, 0, 0};
    pos = 0;
    EXPECT_EQ(ReadVarint(mostNegative, sizeof mostNegative, pos), INT64_MIN);
}

// What the server relays is our outgoing packet with the speaker's session put in front.
TEST(VoicePacket, ServerFormCarriesSessionSequenceFlagAndFrame)
{
    VoicePacket sent;
    sent.sequence = 300;
    sent.lastFrame = true;
    sent.opus = {1, 2, 3, 4, 5};
    std::vector<uint8_t> wire = sent.EncodeOutgoing();
    std::vector<uint8_t> session;
    AppendVarint(session, 4242);
    wire.insert(wire.begin() + 1, session.begin(), session.end());

    const auto got = VoicePacket::DecodeIncoming(wire.data(), wire.size());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->session, 4242u);
    EXPECT_EQ(got->sequence, 300u);
    EXPECT_TRUE(got->lastFrame);
    EXPECT_EQ(got->opus, sent.opus);

    // A frame longer than the packet, or another codec, is refused rather than read past the end.
    wire.pop_back();
    EXPECT_FALSE(VoicePacket::DecodeIncoming(wire.data(), wire.size()));
    wire[0] = 0;  // the old CELT codec
    EXPECT_FALSE(VoicePacket::DecodeIncoming(wire.data(), wire.size()));
}

} // namespace
