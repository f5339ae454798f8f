#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HV::Voice {

// One Opus audio packet as the voice server tunnels it through the control channel: a header
// byte (codec and target), the speaker's session (only from the server), a sequence number,
// then the Opus frame with its length and end-of-speech flag, all in the protocol's own
// variable-length integers.
struct VoicePacket
{
    static constexpr uint8_t kOpusType = 4;

    unsigned session = 0;
    uint64_t sequence = 0;
    bool lastFrame = false;
    std::vector<uint8_t> opus;

    // Client to server: no session field.
    std::vector<uint8_t> EncodeOutgoing() const;
    // Server to client; nothing for a packet of another codec or a damaged one.
    static std::optional<VoicePacket> DecodeIncoming(const uint8_t* data, size_t size);
};

// The protocol's variable-length integers, exposed for their own tests.
void AppendVarint(std::vector<uint8_t>& out, uint64_t value);
// Reads at pos and advances it; nothing when the data ends too early.
std::optional<int64_t> ReadVarint(const uint8_t* data, size_t size, size_t& pos);

} // namespace HV::Voice
