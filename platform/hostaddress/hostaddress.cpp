#include "hostaddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

namespace quarn {
namespace platform {

namespace {

bool IsLoopback(const in_addr& address)
{
    return (ntohl(address.s_addr) >> 24) == 127;
}

std::string Dotted(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

std::string LastInterfaceAddress()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    std::string found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        const auto& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (!IsLoopback(address))
            found = Dotted(address);
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace

HostAddress::Result HostAddress::LocalIPv4(std::string& out)
{
    char name[80] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return kNoHostName;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* results = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &results) != 0 || !results)
        return kNoAddress;
    in_addr last{};
    for (const addrinfo* entry = results; entry; entry = entry->ai_next)
        last = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
    ::freeaddrinfo(results);
    out = Dotted(last);
    if (IsLoopback(last)) {
        const std::string lan = LastInterfaceAddress();
        if (!lan.empty())
            out = lan;
    }
    return kOk;
}

} // namespace platform
} // namespace quarn
