#include "memoryaudio.h"

#include <algorithm>

namespace HV::Voice {

const std::wstring& MemoryAudio::DeviceName()
{
    static const std::wstring name = L"Memory";
    return name;
}

void MemoryAudio::Say(const std::vector<int16_t>& pcm)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_toSay.insert(m_toSay.end(), pcm.begin(), pcm.end());
}

std::vector<int16_t> MemoryAudio::Record(size_t count)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const size_t n = std::min(count, m_toSay.size());
    std::vector<int16_t> out(m_toSay.begin(), m_toSay.begin() + static_cast<std::ptrdiff_t>(n));
    m_toSay.erase(m_toSay.begin(), m_toSay.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

size_t MemoryAudio::PendingToSay() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_toSay.size();
}

void MemoryAudio::Play(const int16_t* pcm, size_t count)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_heard.insert(m_heard.end(), pcm, pcm + count);
}

std::vector<int16_t> MemoryAudio::TakeHeard()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int16_t> out;
    out.swap(m_heard);
    return out;
}

} // namespace HV::Voice
