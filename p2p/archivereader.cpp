#include "archivereader.h"

#include <cctype>
#include <cstring>
#include <limits>

namespace HV {
namespace P2P {

namespace {
constexpr char kSignature[] = "serialization::archive";
}

ArchiveReader::ArchiveReader(const char* text, size_t length) : m_pos(text), m_end(text + length)
{
    std::string signature;
    std::uint64_t version = 0;
    std::uint64_t classInfo = 0;
    if (!Text(signature) || signature != kSignature || !Number(UINT64_MAX, version) || version > kNewestVersion) {
        Fail();
        return;
    }
    for (int i = 0; i < 4; ++i)
        Number(UINT32_MAX, classInfo);
    U16(m_packetId);
}

bool ArchiveReader::Number(std::uint64_t max, std::uint64_t& value)
{
    if (!m_ok)
        return false;
    while (m_pos < m_end && std::isspace(static_cast<unsigned char>(*m_pos)))
        ++m_pos;
    if (m_pos == m_end || !std::isdigit(static_cast<unsigned char>(*m_pos)))
        return Fail();
    std::uint64_t result = 0;
    while (m_pos < m_end && std::isdigit(static_cast<unsigned char>(*m_pos))) {
        const unsigned digit = unsigned(*m_pos - '0');
        if (result > (max - digit) / 10)
            return Fail();
        result = result * 10 + digit;
        ++m_pos;
    }
    value = result;
    return true;
}

template <typename T>
bool ArchiveReader::Unsigned(T& value)
{
    std::uint64_t v = 0;
    if (!Number(std::numeric_limits<T>::max(), v))
        return false;
    value = T(v);
    return true;
}

bool ArchiveReader::U16(std::uint16_t& value)
{
    return Unsigned(value);
}

bool ArchiveReader::U32(std::uint32_t& value)
{
    return Unsigned(value);
}

bool ArchiveReader::Text(std::string& text)
{
    std::uint64_t count = 0;
    if (!Number(UINT64_MAX, count))
        return false;
    // One separator after the count, then exactly count bytes, all of them inside the text.
    if (m_pos == m_end || count > std::uint64_t(m_end - m_pos - 1))
        return Fail();
    ++m_pos;
    text.assign(m_pos, size_t(count));
    m_pos += count;
    return true;
}

bool ArchiveReader::AtEnd() const
{
    const char* p = m_pos;
    while (p < m_end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p == m_end;
}

} // namespace P2P
} // namespace HV
