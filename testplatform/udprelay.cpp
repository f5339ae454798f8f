#include "udprelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testplatform {

namespace {

constexpr size_t kRelayHeader = 16;
constexpr size_t kHeader = 44;

unsigned long hexField(const char* text, size_t width)
{
    const std::string field(text, width);
    char* end = nullptr;
    const unsigned long value = std::strtoul(field.c_str(), &end, 16);
    return *end ? ~0ul : value;
}

// The header field holds the network-order bytes read as a little-endian number.
in_addr_t addressOf(unsigned long field)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(field), static_cast<unsigned char>(field >> 8),
                                    static_cast<unsigned char>(field >> 16), static_cast<unsigned char>(field >> 24)};
    in_addr_t address;
    std::memcpy(&address, bytes, 4);
    return address;
}

in_port_t portOf(unsigned long field)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(field), static_cast<unsigned char>(field >> 8)};
    in_port_t port;
    std::memcpy(&port, bytes, 2);
    return port;
}

std::string portAnswer(unsigned port)
{
    const std::string body = "22 serialization::archive 10 0 0 0 0 9 " + std::to_string(port);
    char numbers[13];
    std::snprintf(numbers, sizeof numbers, "7777%04x%04x", 9u, unsigned(body.size()));
    return numbers + std::string(27, '0') + "relay" + body;
}

} // namespace

UdpRelay::UdpRelay(std::string address) : m_address(std::move(address)) {}

UdpRelay::~UdpRelay()
{
    stop();
}

bool UdpRelay::start(std::uint16_t port)
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, m_address.c_str(), &local.sin_addr) != 1
        || ::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(m_socket);
        m_socket = -1;
        return false;
    }
    socklen_t length = sizeof local;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void UdpRelay::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void UdpRelay::serve()
{
    char buffer[2048];
    while (!m_stop) {
        pollfd entry{m_socket, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const ssize_t received =
            ::recvfrom(m_socket, buffer, sizeof buffer - 1, 0, reinterpret_cast<sockaddr*>(&sender), &length);
        if (received > 0) {
            buffer[received] = '\0';
            handle(buffer, size_t(received), &sender);
        }
    }
}

void UdpRelay::handle(const char* data, size_t length, const void* senderAddress)
{
    const auto& sender = *static_cast<const sockaddr_in*>(senderAddress);
    if (length >= kRelayHeader && std::strncmp(data, "8888", 4) == 0) {
        const unsigned long ip = hexField(data + 4, 8);
        const unsigned long port = hexField(data + 12, 4);
        if (ip == ~0ul || port == ~0ul)
            return;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = addressOf(ip);
        target.sin_port = portOf(port);
        // Counted before it leaves: on loopback the peer can take the datagram and its host can
        // report it before this thread runs again, and a test that saw the delivery must already
        // see it counted.
        ++m_forwarded;
        if (::sendto(m_socket, data, length, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
            --m_forwarded;
        return;
    }
    if (length >= kHeader && std::strncmp(data, "77770009", 8) == 0) {
        const std::string answer = portAnswer(ntohs(sender.sin_port));
        if (::sendto(m_socket, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&sender),
                     sizeof sender) >= 0)
            ++m_portAnswers;
    }
}

} // namespace testplatform
