#pragma once

// The engine's one UDP socket with its receive thread; Boost.Asio stays inside udpnet.cpp.

#include "datablocks.h"

#include <cstddef>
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

    // An IPv4 address (network byte order) and a port (host byte order).
    struct Endpoint
    {
        std::uint32_t ip = 0;
        std::uint16_t port = 0;
        bool operator==(const Endpoint& other) const { return ip == other.ip && port == other.port; }
    };
    // A received datagram as it lies in the receive buffer: valid only during the receiver's
    // call, NUL-terminated; a size above kMaxDatagram means it was longer and is cut short.
    struct Datagram
    {
        const char* data;
        size_t size;
        Endpoint from;
    };
    // Called on the receive thread with every batch that one read of the socket brought in.
    using Receiver = std::function<void(const Datagram* batch, size_t count)>;

    // Binds 0.0.0.0 and the port (0: any free one), arms the first receive and starts the I/O
    // thread. Null, with the failed step in error, when the socket cannot be opened or bound.
    static std::unique_ptr<UdpNet> Open(std::uint16_t port, Receiver receiver, std::string& error);
    ~UdpNet();
    UdpNet(const UdpNet&) = delete;
    UdpNet& operator=(const UdpNet&) = delete;

    std::uint16_t BoundPort() const;
    // Sends one datagram of exactly these bytes; an unresolvable address sends nothing.
    void SendTo(const std::string& bytes, const std::string& host, const std::string& port);
    // Sends one datagram from the calling thread straight to the socket, waiting while the
    // socket's buffer is full as a plain socket does; false when it could not be sent.
    bool SendNow(const char* data, size_t size, const Endpoint& target);
    // The first IPv4 (else IPv6) address of host as text, empty when it does not resolve.
    std::string Resolve(const std::string& host, std::uint16_t port);
    // Closes the socket and ends the receive thread; the destructor does it when not done before.
    void Stop();

    // The endpoint of a dotted IPv4 text; false when it is not one.
    static bool ToEndpoint(const std::string& ip, std::uint16_t port, Endpoint& endpoint);
    // The dotted text of the address into text (at least 16 characters).
    static void IpText(std::uint32_t ip, char* text);

private:
    UdpNet();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace P2P
} // namespace HV
