#pragma once

// The engine's one UDP socket with its I/O thread; Boost.Asio stays inside udpnet.cpp.

#include "datablocks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace HV {
namespace P2P {

class UdpNet
{
public:
    // The largest datagram this library takes; anything longer is dropped whole.
    static constexpr size_t kMaxDatagram = 1024;

    using Receiver = std::function<void(std::unique_ptr<UDPDataBlock>)>;
    using ErrorSink = std::function<void(const std::string&)>;

    // Binds 0.0.0.0 and the port (0: any free one), arms the first receive and starts the I/O
    // thread. Null, with the failed step in error, when the socket cannot be opened or bound.
    static std::unique_ptr<UdpNet> Open(std::uint16_t port, Receiver receiver, std::string& error);
    ~UdpNet();
    UdpNet(const UdpNet&) = delete;
    UdpNet& operator=(const UdpNet&) = delete;

    std::uint16_t BoundPort() const;
    // Sends one datagram of exactly these bytes; an unresolvable address sends nothing.
    void SendTo(std::string bytes, const std::string& host, const std::string& port);
    // The first IPv4 (else IPv6) address of host as text, empty when it does not resolve.
    std::string Resolve(const std::string& host, std::uint16_t port);
    // Closes the socket and ends the I/O thread; the destructor does it when not done before.
    void Stop();

private:
    UdpNet();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace P2P
} // namespace HV
