#include "udpnet.h"

#include "logger.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <array>
#include <thread>

namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace HV {
namespace P2P {

struct UdpNet::Impl
{
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    udp::socket socket{io};
    // One byte more than a datagram may have, so that a longer one shows as too long instead of
    // arriving cut short.
    std::array<char, kMaxDatagram + 1> buffer{};
    udp::endpoint sender;
    Receiver receiver;
    std::thread thread;

    void ArmReceive()
    {
        socket.async_receive_from(asio::buffer(buffer), sender,
                                  [this](const boost::system::error_code& error, size_t bytes) {
                                      HandleReceiveFrom(error, bytes);
                                  });
    }

    void HandleReceiveFrom(const boost::system::error_code& error, size_t bytes)
    {
        if (error == asio::error::operation_aborted)
            return;
        auto& log = hvf::Logger::GetInstance();
        if (error || bytes == 0)
            log.Error(hvf::FormatText("receive error %s", error ? error.message().c_str() : "empty datagram"));
        else if (bytes > kMaxDatagram)
            log.Error("receive error datagram too long");
        else {
            auto block = std::make_unique<UDPDataBlock>();
            block->data.assign(buffer.data(), bytes);
            block->senderIp = sender.address().to_string();
            block->senderPort = sender.port();
            receiver(std::move(block));
        }
        if (socket.is_open())
            ArmReceive();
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
    net->d->receiver = std::move(receiver);
    net->d->ArmReceive();
    net->d->thread = std::thread([impl = net->d.get()] { impl->io.run(); });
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
    asio::post(d->io, [impl = d.get()] {
        boost::system::error_code ignored;
        impl->socket.close(ignored);
        impl->work.reset();
    });
    d->thread.join();
    d->io.stop();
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

void UdpNet::SendTo(std::string bytes, const std::string& host, const std::string& port)
{
    boost::system::error_code ec;
    auto address = asio::ip::make_address(host, ec);
    char* end = nullptr;
    const unsigned long portNumber = std::strtoul(port.c_str(), &end, 10);
    if (ec) {
        const std::string resolved = Resolve(host, std::uint16_t(portNumber));
        if (resolved.empty())
            return;
        address = asio::ip::make_address(resolved, ec);
    }
    if (ec || !end || *end || portNumber > 65535 || !address.is_v4())
        return;
    const udp::endpoint target(address, std::uint16_t(portNumber));
    auto data = std::make_shared<std::string>(std::move(bytes));
    // Every socket operation runs on the I/O thread, so callers on any thread never race it.
    asio::post(d->io, [impl = d.get(), data, target] {
        if (!impl->socket.is_open())
            return;
        impl->socket.async_send_to(asio::buffer(*data), target,
                                   [data](const boost::system::error_code&, size_t) {});
    });
}

} // namespace P2P
} // namespace HV
