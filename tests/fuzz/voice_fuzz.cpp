// What the voice server sends: an audio packet through the control channel's tunnel (the
// speaker's session, sequence and Opus frame) and the control messages the client reads. The
// first byte picks which, the rest is the message as it arrives.
#include "fuzzsupport.h"

#include "controlmessages.pb.h"
#include "platform/voicelib/voicepacket.h"

namespace {

template<typename Message>
void parse(const std::uint8_t* data, std::size_t size)
{
    Message message;
    message.ParseFromArray(data, static_cast<int>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    namespace Wire = HV::Voice::Wire;
    switch (data[0] % 7) {
    case 0: HV::Voice::VoicePacket::DecodeIncoming(body, length); break;
    case 1: parse<Wire::Reject>(body, length); break;
    case 2: parse<Wire::ServerSync>(body, length); break;
    case 3: parse<Wire::ChannelState>(body, length); break;
    case 4: parse<Wire::ChannelRemove>(body, length); break;
    case 5: parse<Wire::UserState>(body, length); break;
    default: parse<Wire::UserRemove>(body, length); break;
    }
    return 0;
}
