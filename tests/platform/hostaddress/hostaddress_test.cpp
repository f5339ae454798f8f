#include "platform/hostaddress/hostaddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace {

bool hasNonLoopbackIPv4()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && (entry->ifa_flags & IFF_UP)
            && (ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr) >> 24) != 127)
            found = true;
    ::freeifaddrs(list);
    return found;
}

} // namespace

TEST(HostAddress, GivesAnAddressOtherHostsCanReach)
{
    std::string address;
    ASSERT_EQ(quarn::platform::HostAddress::LocalIPv4(address), quarn::platform::HostAddress::kOk);
    in_addr parsed{};
    ASSERT_EQ(::inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
    // A loopback address only where the host has nothing else.
    EXPECT_EQ(address.rfind("127.", 0) == 0, !hasNonLoopbackIPv4()) << address;
}
