#pragma once

#include <cstdint>
#include <string>

namespace p2ptest {

// Debian's coturn as the STUN server of a test, on 127.0.0.1 (or a given address) and a free
// port, its pid file and log inside the test's own folder. In a network namespace when one is
// named (ip netns exec).
class CoturnServer
{
public:
    CoturnServer(std::string folder, std::string address = "127.0.0.1", std::string netns = {});
    ~CoturnServer();
    CoturnServer(const CoturnServer&) = delete;
    CoturnServer& operator=(const CoturnServer&) = delete;

    // Returns once the server answers a Binding Request (a few tries with new ports).
    bool start();
    void stop();
    std::uint16_t port() const { return m_port; }
    const std::string& address() const { return m_address; }
    std::string error() const { return m_error; }

private:
    bool startOn(std::uint16_t port);
    bool answers() const;

    std::string m_folder;
    std::string m_address;
    std::string m_netns;
    std::uint16_t m_port = 0;
    int m_pid = -1;
    std::string m_error;
};

// A UDP port that was free on the address a moment ago.
std::uint16_t freeUdpPort(const std::string& address = "127.0.0.1");

} // namespace p2ptest
