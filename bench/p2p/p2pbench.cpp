// Session set-up time and one session's throughput of HVP2PLib on loopback, printed beside the
// library's own pacing (50 checks per candidate, 10 ms apart; the start waits in 100 ms steps),
// and the same transfer over two plain UDP sockets, the most a user gets from this host's stack.
//   p2pbench [sessions=10] [datagrams=20000]

#include "coturnserver.h"
#include "sessionhost.h"
#include "signalchannel.h"

#include "p2p/chvp2p.h"
#include "p2p/hvp2plib.h"
#include "testplatform/udprelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using p2ptest::SessionHost;

namespace {

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Side
{
    std::string id;
    HV::P2P::HVP2PLib library;
    SessionHost host{&library};
    HV::P2P::P2PID peer;
};

bool start(Side& side, const p2ptest::CoturnServer& stun, const testplatform::UdpRelay& relay)
{
    p2ptest::SignalChannel::instance().attach(side.id, &side.library);
    HV::P2P::P2PConfig config;
    config.entries[0] = {side.id, 0};
    config.entries[1] = {"127.0.0.1", stun.port()};
    config.entries[2] = {relay.address(), relay.port()};
    return side.library.Initialize(&config, &side.host, &p2ptest::SignalChannel::send) == 0;
}

// Time from the first send to a new peer until its payload reached the other host.
std::vector<double> setUpTimes(Side& a, Side& b, int sessions)
{
    std::vector<double> times;
    for (int i = 0; i < sessions; ++i) {
        const size_t before = b.host.records().received.size();
        const auto started = Clock::now();
        a.library.SendP2PPacket(&a.peer, "hello", 5, HV::P2P::P2P_SEND_RELIABLE);
        if (!b.host.waitFor([&](const SessionHost::Records& r) { return r.received.size() > before; }, 8s))
            break;
        times.push_back(ms(Clock::now() - started));
        const size_t closed = a.host.records().closed.size();
        a.library.CloseP2PSessionWithUser(&a.peer);
        a.host.waitFor([&](const SessionHost::Records& r) { return r.closed.size() > closed; }, 3s);
        std::this_thread::sleep_for(1200ms);  // the check bursts of the old session end
    }
    return times;
}

struct Throughput
{
    int sent = 0;
    int delivered = 0;
    double seconds = 0;
};

Throughput sessionThroughput(Side& a, Side& b, int datagrams, unsigned size)
{
    const std::string payload(size, 'p');
    const size_t before = b.host.records().received.size();
    const auto started = Clock::now();
    Throughput result;
    for (int i = 0; i < datagrams; ++i)
        result.sent += a.library.SendP2PPacket(&a.peer, payload.data(), size, HV::P2P::P2P_SEND_UNRELIABLE) == 0;
    // Done when nothing more arrived for 300 ms.
    size_t last = 0;
    auto lastChange = Clock::now();
    for (;;) {
        const size_t now = b.host.records().received.size() - before;
        if (now != last) {
            last = now;
            lastChange = Clock::now();
        } else if (Clock::now() - lastChange > 300ms || int(now) == datagrams) {
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    result.delivered = int(last);
    result.seconds = std::chrono::duration<double>(lastChange - started).count();
    return result;
}

Throughput plainUdp(int datagrams, unsigned size)
{
    const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0), sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length);
    std::atomic<int> got{0};
    auto lastArrival = std::make_shared<std::atomic<Clock::rep>>(0);
    std::thread reader([&] {
        char buffer[2048];
        pollfd entry{receiver, POLLIN, 0};
        while (::poll(&entry, 1, 300) == 1 && ::recv(receiver, buffer, sizeof buffer, 0) > 0) {
            ++got;
            lastArrival->store(Clock::now().time_since_epoch().count());
        }
    });
    const std::string payload(size, 'p');
    const auto started = Clock::now();
    Throughput result;
    for (int i = 0; i < datagrams; ++i)
        result.sent += ::sendto(sender, payload.data(), size, 0, reinterpret_cast<sockaddr*>(&address), sizeof address) > 0;
    reader.join();
    ::close(sender);
    ::close(receiver);
    result.delivered = got;
    result.seconds = std::chrono::duration<double>(Clock::duration(lastArrival->load()) - started.time_since_epoch()).count();
    return result;
}

void print(const char* what, const Throughput& t, unsigned size)
{
    const double mb = double(t.delivered) * size / 1e6;
    std::printf("  %-28s %6d of %6d datagrams of %u bytes in %.3f s: %7.1f MB/s, %.1f%% lost\n", what, t.delivered,
                t.sent, size, t.seconds, t.seconds > 0 ? mb / t.seconds : 0.0,
                t.sent ? 100.0 * (t.sent - t.delivered) / t.sent : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int sessions = argc > 1 ? std::atoi(argv[1]) : 10;
    const int datagrams = argc > 2 ? std::atoi(argv[2]) : 20000;
    char folder[] = "/tmp/p2pbench-XXXXXX";
    if (!::mkdtemp(folder) || ::chdir(folder) != 0)
        return 1;
    {
        p2ptest::CoturnServer stun(folder);
        testplatform::UdpRelay relay("127.0.0.2");
        if (!stun.start() || !relay.start()) {
            std::fprintf(stderr, "p2pbench: coturn or the relay did not start\n");
            return 1;
        }
        Side a, b;
        a.id = "alice", a.peer = {0, "bob"};
        b.id = "bob", b.peer = {0, "alice"};
        if (!start(a, stun, relay) || !start(b, stun, relay))
            return 1;
        std::this_thread::sleep_for(300ms);

        auto times = setUpTimes(a, b, sessions);
        std::sort(times.begin(), times.end());
        std::printf("session set-up on loopback (%zu sessions, first send to payload delivered):\n", times.size());
        if (!times.empty())
            std::printf("  min %.1f ms, median %.1f ms, max %.1f ms\n", times.front(), times[times.size() / 2],
                        times.back());
        std::printf("  pacing of the checks: 50 per candidate 10 ms apart (local burst %d ms, whole burst %d ms),\n"
                    "  the waiting start looks every 100 ms and gives up after 5000 ms\n",
                    50 * 10, (50 + 50 + 10) * 10);

        a.library.SendP2PPacket(&a.peer, "warm", 4, HV::P2P::P2P_SEND_RELIABLE);
        b.host.waitFor([](const SessionHost::Records& r) { return !r.received.empty(); }, 8s);
        std::this_thread::sleep_for(1200ms);
        const unsigned size = HV::P2P::CHVp2p::MaxPayload(1);
        std::printf("one session's throughput on loopback, sent as fast as the sender can:\n");
        print("HVP2PLib session", sessionThroughput(a, b, datagrams, size), size);
        print("plain UDP sockets", plainUdp(datagrams, size), size);
        a.library.Finalize();
        b.library.Finalize();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
