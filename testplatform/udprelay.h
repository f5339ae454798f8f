#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace testplatform {

// The platform's UDP relay for peer-to-peer sessions. A datagram that begins with a relay header
// ("8888", the peer's IPv4 address and port in the peers' byte-swapped hex form) is passed on
// unchanged to that peer; a public-port query (packet 9) is answered with packet 9 carrying the
// UDP port the relay sees the sender at. Everything else is dropped.
class UdpRelay
{
public:
    explicit UdpRelay(std::string address = "127.0.0.1");
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // Binds the address and port (0: any free port) and serves on a thread of its own.
    bool start(std::uint16_t port = 0);
    void stop();

    std::string address() const { return m_address; }
    std::uint16_t port() const { return m_port; }
    // What it did so far, for tests that must know the relay carried the traffic. A datagram is
    // counted as forwarded before it is sent on, so once a peer has it, the count includes it.
    int forwarded() const { return m_forwarded; }
    int portAnswers() const { return m_portAnswers; }

private:
    void serve();
    void handle(const char* data, size_t length, const void* sender);

    const std::string m_address;
    std::uint16_t m_port = 0;
    int m_socket = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_forwarded{0};
    std::atomic<int> m_portAnswers{0};
    std::thread m_thread;
};

} // namespace testplatform
