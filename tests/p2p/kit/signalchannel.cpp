#include "signalchannel.h"

namespace p2ptest {

SignalChannel& SignalChannel::instance()
{
    static SignalChannel channel;
    return channel;
}

void SignalChannel::send(const char* fromId, unsigned short fromLength, const char* toId, unsigned short toLength,
                         const char* text, unsigned short textLength)
{
    instance().deliver(std::string(fromId, fromLength), std::string(toId, toLength), std::string(text, textLength));
}

void SignalChannel::attach(const std::string& userId, HV::P2P::IHVP2PLib* library)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_libraries[userId] = library;
}

void SignalChannel::detach(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_libraries.erase(userId);
}

void SignalChannel::setTap(Tap tap)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tap = std::move(tap);
}

int SignalChannel::carried() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_carried;
}

void SignalChannel::deliver(const std::string& from, const std::string& to, std::string text)
{
    HV::P2P::IHVP2PLib* library = nullptr;
    Tap tap;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_libraries.find(to);
        if (it == m_libraries.end())
            return;
        library = it->second;
        tap = m_tap;
        ++m_carried;
    }
    if (tap && !tap(from, to, text))
        return;
    // The messenger vouches for the sender: the receiving host passes the id it got the text from.
    library->SetP2PPacket(from.c_str(), int(from.size()), text.c_str(), unsigned(text.size()));
}

} // namespace p2ptest
