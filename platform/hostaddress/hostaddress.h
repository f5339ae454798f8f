#pragma once

#include <string>

namespace quarn {
namespace platform {

class HostAddress
{
public:
    enum Result { kOk = 0, kNoHostName = 2, kNoAddress = 3 };

    // The address other hosts of the local network reach this one at: the last IPv4 address the
    // host name resolves to. Where that is only a loopback address (Debian names the host
    // 127.0.1.1), the last non-loopback IPv4 address of the interfaces that are up takes its
    // place, which is what the host name gives on a desktop whose name the network resolves.
    static Result LocalIPv4(std::string& out);
};

} // namespace platform
} // namespace quarn
