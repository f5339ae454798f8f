#include "pushtotalkkeys.h"

namespace {

constexpr int kVkShift = 160;
constexpr int kVkControl = 162;
constexpr int kVkAlt = 164;

} // namespace

int PushToTalkKeys::normalized(int code)
{
    switch (code) {
    case kVkShift + 1:
        return kVkShift;
    case kVkControl + 1:
        return kVkControl;
    case kVkAlt + 1:
        return kVkAlt;
    default:
        return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
    }
}

void PushToTalkKeys::configure(int firstKey, int secondKey)
{
    m_first = normalized(firstKey);
    m_second = normalized(secondKey);
}

std::optional<bool> PushToTalkKeys::keyDown(int code)
{
    code = normalized(code);
    const bool firstHeld = m_firstHeld;
    if (m_first != 0 && code == m_first)
        m_firstHeld = true;
    if (m_first == 0 || m_down)
        return std::nullopt;
    const bool counts = m_second != 0 ? firstHeld && code == m_second : code == m_first;
    if (!counts)
        return std::nullopt;
    m_down = true;
    return true;
}

std::optional<bool> PushToTalkKeys::keyUp(int code)
{
    if (m_first != 0 && normalized(code) == m_first)
        m_firstHeld = false;
    if (!m_down)
        return std::nullopt;
    m_down = false;
    return false;
}
