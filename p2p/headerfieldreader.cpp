#include "headerfieldreader.h"

#include <cctype>

namespace HV {
namespace P2P {

std::string HeaderFieldReader::Take(size_t width)
{
    while (*m_pos && std::isspace(static_cast<unsigned char>(*m_pos)))
        ++m_pos;
    std::string field;
    while (field.size() < width && *m_pos && !std::isspace(static_cast<unsigned char>(*m_pos)))
        field += *m_pos++;
    return field;
}

std::uint32_t HeaderFieldReader::TakeHex(size_t width)
{
    std::uint32_t value = 0;
    for (const char c : Take(width)) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                                                                     : -1;
        if (digit < 0)
            break;
        value = (value << 4) | std::uint32_t(digit);
    }
    return value;
}

} // namespace P2P
} // namespace HV
