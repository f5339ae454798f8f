#include "udpnet.h"

#include "logger.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <atomic>
#include <cerrno>
#include <thread>

namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace HV {
namespace P2P {

namespace {

// Datagrams taken from the socket per system call, and calls before other work gets a turn.
constexpr unsigned kBatch = 64;
// What the socket may hold while the receive thread is busy; the system caps it at its own limit.
constexpr int kReceiveBuffer = 4 * 1024 * 1024;
// How long a send that the system refused for want of buffers waits before it tries once more.
constexpr int kSendRoomWaitMs = 100;

} // namespace

struct UdpNet::Impl
{
    asio::io_context io;  // for the socket's set-up and name resolution only
    udp::socket socket{io};
    std::atomic<int> fd{-1};
    // One byte more than a datagram may have, so that a longer one shows as too long instead of
    // arriving cut short, and one more for the NUL.
    std::array<std::array<char, kMaxDatagram + 2>, kBatch> buffers{};
    std::array<sockaddr_in, kBatch> senders{};
    std::array<iovec, kBatch> vectors{};
    std::array<mmsghdr, kBatch> messages{};
    std::array<Datagram, kBatch> views{};
    Receiver receiver;
    std::atomic<bool> stopping{false};
    std::thread thread;

    // The receive thread sleeps in the system call until datagrams arrive and takes up to a batch
    // at once: one call per wake-up, nothing in between.
    void ReceiveLoop()
    {
        while (!stopping) {
            for (unsigned i = 0; i < kBatch; ++i) {
                vectors[i] = {buffers[i].data(), kMaxDatagram + 1};
                messages[i].msg_hdr = {};
                messages[i].msg_hdr.msg_name = &senders[i];
                messages[i].msg_hdr.msg_namelen = sizeof senders[i];
                messages[i].msg_hdr.msg_iov = &vectors[i];
                messages[i].msg_hdr.msg_iovlen = 1;
            }
            const int count = ::recvmmsg(socket.native_handle(), messages.data(), kBatch, MSG_WAITFORONE, nullptr);
            if (count <= 0) {
                if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && !stopping) {
                    hvf::Logger::GetInstance().Error(hvf::FormatText("receive error %d", errno));
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                continue;
            }
            for (int i = 0; i < count; ++i) {
                size_t size = messages[i].msg_len;
                if (messages[i].msg_hdr.msg_flags & MSG_TRUNC)
                    size = kMaxDatagram + 1;
                buffers[i][std::min(size, kMaxDatagram + 1)] = '\0';
                views[i] = {buffers[i].data(), size, {senders[i].sin_addr.s_addr, ntohs(senders[i].sin_port)}};
            }
            receiver(views.data(), size_t(count));
        }
    }
};

UdpNet::UdpNet() : d(std::make_unique<Impl>()) {}

std::unique_ptr<UdpNet> UdpNet::Open(std::uint16_t port, Receiver receiver, std::string& error)
{
    std::unique_ptr<UdpNet> net(new UdpNet);
    boost::system::error_code ec;
    net->d->socket.open(udp::v4(), ec);
    if (ec) {
        error = "open: " + ec.message();
        return nullptr;
    }
    net->d->socket.bind(udp::endpoint(udp::v4(), port), ec);
    if (ec) {
        error = "bind: " + ec.message();
        return nullptr;
    }
    net->d->socket.set_option(asio::socket_base::receive_buffer_size(kReceiveBuffer), ec);
    // A receive wakes at least this often to see a stop that the shutdown did not announce.
    const timeval wake{0, 100 * 1000};
    ::setsockopt(net->d->socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake);
    net->d->fd = net->d->socket.native_handle();
    net->d->receiver = std::move(receiver);
    net->d->thread = std::thread([impl = net->d.get()] { impl->ReceiveLoop(); });
    return net;
}

UdpNet::~UdpNet()
{
    Stop();
}

void UdpNet::Stop()
{
    if (!d->thread.joinable())
        return;
    d->fd = -1;
    d->stopping = true;
    // Wakes the receive at once; the socket is closed once its thread ended.
    ::shutdown(d->socket.native_handle(), SHUT_RDWR);
    d->thread.join();
    boost::system::error_code ignored;
    d->socket.close(ignored);
}

std::uint16_t UdpNet::BoundPort() const
{
    boost::system::error_code ec;
    const auto endpoint = d->socket.local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

std::string UdpNet::Resolve(const std::string& host, std::uint16_t port)
{
    boost::system::error_code ec;
    const auto literal = asio::ip::make_address(host, ec);
    if (!ec)
        return literal.to_string();
    udp::resolver resolver(d->io);
    const auto results = resolver.resolve(host, std::to_string(port), ec);
    if (ec || results.empty())
        return {};
    for (const auto& entry : results)
        if (entry.endpoint().address().is_v4())
            return entry.endpoint().address().to_string();
    return results.begin()->endpoint().address().to_string();
}

bool UdpNet::ToEndpoint(const std::string& ip, std::uint16_t port, Endpoint& endpoint)
{
    in_addr address{};
    if (::inet_pton(AF_INET, ip.c_str(), &address) != 1)
        return false;
    endpoint = {address.s_addr, port};
    return true;
}

void UdpNet::IpText(std::uint32_t ip, char* text)
{
    in_addr address{};
    address.s_addr = ip;
    if (!::inet_ntop(AF_INET, &address, text, INET_ADDRSTRLEN))
        text[0] = '\0';
}

void UdpNet::SendTo(const std::string& bytes, const std::string& host, const std::string& port)
{
    char* end = nullptr;
    const unsigned long portNumber = std::strtoul(port.c_str(), &end, 10);
    if (!end || *end || portNumber > 65535)
        return;
    Endpoint target;
    if (!ToEndpoint(host, std::uint16_t(portNumber), target)) {
        const std::string resolved = Resolve(host, std::uint16_t(portNumber));
        if (resolved.empty() || !ToEndpoint(resolved, std::uint16_t(portNumber), target))
            return;
    }
    SendNow(bytes.data(), bytes.size(), target);
}

bool UdpNet::SendNow(const char* data, size_t size, const Endpoint& target)
{
    // The kernel serialises sends on one socket, so callers on any thread need no lock of ours
    // and nothing is copied or queued on the way.
    const int fd = d->fd.load();
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = target.ip;
    address.sin_port = htons(target.port);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ssize_t sent = ::sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                                      sizeof address);
        if (sent >= 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS)
            return false;
        pollfd entry{fd, POLLOUT, 0};
        ::poll(&entry, 1, kSendRoomWaitMs);
    }
    return false;
}

} // namespace P2P
} // namespace HV
