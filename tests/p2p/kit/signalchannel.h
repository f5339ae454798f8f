#pragma once

#include "p2p/ihvp2plib.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace p2ptest {

// Stands in for the messenger's system messages: carries each signalling text from one
// library to the library registered under the receiver's id. The library's function carries no
// context, so there is one channel per process.
class SignalChannel
{
public:
    // May change the text in flight; false drops it.
    using Tap = std::function<bool(const std::string& from, const std::string& to, std::string& text)>;

    static SignalChannel& instance();
    static void send(const char* fromId, unsigned short fromLength, const char* toId, unsigned short toLength,
                     const char* text, unsigned short textLength);

    void attach(const std::string& userId, HV::P2P::IHVP2PLib* library);
    void detach(const std::string& userId);
    void setTap(Tap tap);
    int carried() const;

private:
    void deliver(const std::string& from, const std::string& to, std::string text);

    mutable std::mutex m_mutex;
    std::map<std::string, HV::P2P::IHVP2PLib*> m_libraries;
    Tap m_tap;
    int m_carried = 0;
};

} // namespace p2ptest
