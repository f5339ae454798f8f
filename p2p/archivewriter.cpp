#include "archivewriter.h"

namespace HV {
namespace P2P {

ArchiveWriter::ArchiveWriter(std::uint16_t packetId) : m_text("22 serialization::archive 10 0 0 0 0")
{
    Number(packetId);
}

void ArchiveWriter::Number(std::uint64_t value)
{
    m_text += ' ';
    m_text += std::to_string(value);
}

void ArchiveWriter::Text(const std::string& text)
{
    Number(text.size());
    m_text += ' ';
    m_text += text;
}

} // namespace P2P
} // namespace HV
