#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// Reads a body written by ArchiveWriter. The text comes from the network: every count is checked
// against what is left of the text before anything is taken, and a failed read fails every
// later read, so a caller checks Ok() once at the end. Text after the object is ignored.
class ArchiveReader
{
public:
    static constexpr std::uint64_t kNewestVersion = 10;

    ArchiveReader(const char* text, size_t length);

    // The packet id of the body (after the signature, the version and the class information).
    std::uint16_t PacketId() const { return m_packetId; }
    bool Number(std::uint64_t max, std::uint64_t& value);
    bool U16(std::uint16_t& value);
    bool U32(std::uint32_t& value);
    bool Text(std::string& text);
    // True when only blanks are left; lets a reader tell a field that is absent.
    bool AtEnd() const;
    bool Ok() const { return m_ok; }

private:
    bool Fail() { return m_ok = false; }
    template <typename T>
    bool Unsigned(T& value);

    const char* m_pos;
    const char* m_end;
    bool m_ok = true;
    std::uint16_t m_packetId = 0;
};

} // namespace P2P
} // namespace HV
