#pragma once

#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// Writes a packet body in the text-archive form the peers exchange: the counted signature
// "serialization::archive", archive version 10, the class information of the packet class and
// of its base (tracking 0, version 0 each), the packet id, then the fields. Tokens are separated
// by one blank; a text is its byte count, one blank and its bytes as they are.
class ArchiveWriter
{
public:
    explicit ArchiveWriter(std::uint16_t packetId);

    void Number(std::uint64_t value);
    void Text(const std::string& text);
    const std::string& Result() const { return m_text; }

private:
    std::string m_text;
};

} // namespace P2P
} // namespace HV
