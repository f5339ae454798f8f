#pragma once

#include <string>
#include <vector>

namespace p2ptest {

// Two hosts, each behind its own masquerading router, and a "wan" namespace between the routers
// that holds the STUN server and the relay. Everything lives in network namespaces of this test
// joined only to each other, so no datagram leaves the machine.
//
//   hostA 192.168.23.2 -- routerA [MASQUERADE] 10.23.1.2 -- 10.23.1.1 wan 10.23.2.1 -- 10.23.2.2 [MASQUERADE] routerB -- 192.168.24.2 hostB
class NatLab
{
public:
    static constexpr const char* kStunAddress = "10.23.1.1";
    static constexpr const char* kRelayAddress = "10.23.2.1";
    static constexpr const char* kRouterAPublic = "10.23.1.2";
    static constexpr const char* kRouterBPublic = "10.23.2.2";

    // Empty when this machine can build the lab (root, ip, iptables with NAT); else why not.
    static std::string unavailable();

    NatLab();
    ~NatLab();
    NatLab(const NatLab&) = delete;
    NatLab& operator=(const NatLab&) = delete;

    bool build();
    const std::string& error() const { return m_error; }
    std::string wan() const { return m_prefix + "w"; }
    std::string hostA() const { return m_prefix + "ha"; }
    std::string hostB() const { return m_prefix + "hb"; }

private:
    bool ip(const std::vector<std::string>& args);
    bool in(const std::string& ns, const std::vector<std::string>& args);
    bool link(const std::string& nsA, const std::string& addressA, const std::string& nsB,
              const std::string& addressB, const std::string& tag);

    std::string m_prefix;
    std::vector<std::string> m_namespaces;
    std::string m_error;
};

} // namespace p2ptest
