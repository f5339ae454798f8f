// HVP2PLib on loopback, against coturn and the platform's relay, beside plain UDP sockets:
//  1. session set-up: first send to a new peer until its payload reached the other host;
//  2. one session's goodput with 964-byte payloads, rounds interleaved with the same transfer over
//     two plain UDP sockets (blocking sendto, a reader thread in recvmmsg), medians of the rounds;
//  3. a flood of hostile datagrams from one socket, as fast as it sends, at the receiving engine
//     while a numbered stream (one payload a millisecond, its send time inside) flows: resident
//     memory growth, the stream's delay and losses, and whether anything forged was delivered.
//   p2pbench [sessions=20] [datagrams=20000] [rounds=5] [flood=1000000]

#include "coturnserver.h"
#include "hostiledatagrams.h"
#include "sessionhost.h"
#include "signalchannel.h"

#include "p2p/chvp2p.h"
#include "p2p/hvp2plib.h"
#include "p2p/hvpacket.h"
#include "p2p/packets.h"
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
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

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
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

std::vector<double> setUpTimes(Side& a, Side& b, int sessions)
{
    std::vector<double> times;
    for (int i = 0; i < sessions; ++i) {
        const size_t before = b.host.receivedCount();
        const auto started = Clock::now();
        a.library.SendP2PPacket(&a.peer, "hello", 5, HV::P2P::P2P_SEND_RELIABLE);
        if (!b.host.waitFor([&](const SessionHost::Records&) { return b.host.receivedCount() > before; }, 8s))
            break;
        times.push_back(ms(Clock::now() - started));
        const size_t closed = a.host.records().closed.size();
        a.library.CloseP2PSessionWithUser(&a.peer);
        a.host.waitFor([&](const SessionHost::Records& r) { return r.closed.size() > closed; }, 3s);
        std::this_thread::sleep_for(1200ms);  // the check bursts of the old session end
    }
    return times;
}

// Delivered bytes per second from the first send to the last arrival; the transfer is done when
// nothing arrived for 300 ms.
template <typename Arrived>
double goodput(size_t delivered, Clock::time_point started, Arrived lastArrival, unsigned size)
{
    const double seconds = std::chrono::duration<double>(lastArrival - started).count();
    return seconds > 0 ? double(delivered) * size / 1e6 / seconds : 0;
}

struct Round
{
    double mbps = 0;
    double lost = 0;
};

Round sessionRound(Side& a, Side& b, int datagrams, unsigned size)
{
    const std::string payload(size, 'p');
    std::atomic<Clock::rep> last{0};
    b.host.onPayload = [&](const char*, unsigned) { last = Clock::now().time_since_epoch().count(); };
    const size_t before = b.host.receivedCount();
    const auto started = Clock::now();
    for (int i = 0; i < datagrams; ++i)
        a.library.SendP2PPacket(&a.peer, payload.data(), size, HV::P2P::P2P_SEND_UNRELIABLE);
    size_t seen = 0;
    auto change = Clock::now();
    while (Clock::now() - change < 300ms && seen < size_t(datagrams)) {
        const size_t now = b.host.receivedCount() - before;
        if (now != seen) {
            seen = now;
            change = Clock::now();
        }
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(20ms);
    b.host.onPayload = nullptr;
    const size_t delivered = b.host.receivedCount() - before;
    return {goodput(delivered, started, Clock::time_point(Clock::duration(last.load())), size),
            100.0 * (datagrams - double(delivered)) / datagrams};
}

Round plainRound(int datagrams, unsigned size)
{
    const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0), sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int buffer = 4 * 1024 * 1024;  // what the library asks for its socket too
    ::setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length);
    std::atomic<size_t> got{0};
    std::atomic<Clock::rep> last{0};
    // The reader takes up to 64 datagrams per call, as the library's I/O thread does.
    std::thread reader([&] {
        constexpr unsigned kBatch = 64;
        static char data[kBatch][2048];
        iovec vectors[kBatch];
        mmsghdr messages[kBatch] = {};
        for (unsigned i = 0; i < kBatch; ++i) {
            vectors[i] = {data[i], sizeof data[i]};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        pollfd entry{receiver, POLLIN, 0};
        while (::poll(&entry, 1, 300) == 1) {
            const int count = ::recvmmsg(receiver, messages, kBatch, MSG_DONTWAIT, nullptr);
            if (count < 0)
                break;
            got += size_t(count);
            last = Clock::now().time_since_epoch().count();
        }
    });
    const std::string payload(size, 'p');
    const auto started = Clock::now();
    for (int i = 0; i < datagrams; ++i)
        ::sendto(sender, payload.data(), size, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    reader.join();
    ::close(sender);
    ::close(receiver);
    return {goodput(got.load(), started, Clock::time_point(Clock::duration(last.load())), size),
            100.0 * (datagrams - double(got.load())) / datagrams};
}

void goodputRounds(Side& a, Side& b, int datagrams, int rounds)
{
    const unsigned size = HV::P2P::CHVp2p::MaxPayload(1);
    std::vector<double> library, plain, libraryLost, plainLost;
    for (int i = 0; i < rounds; ++i) {
        const Round l = sessionRound(a, b, datagrams, size);
        const Round p = plainRound(datagrams, size);
        library.push_back(l.mbps), libraryLost.push_back(l.lost);
        plain.push_back(p.mbps), plainLost.push_back(p.lost);
        std::printf("  round %d: HVP2PLib %7.1f MB/s (%.1f%% lost), plain UDP %7.1f MB/s (%.1f%% lost)\n", i + 1,
                    l.mbps, l.lost, p.mbps, p.lost);
    }
    const double l = median(library), p = median(plain);
    std::printf("  median: HVP2PLib %.1f MB/s, plain UDP %.1f MB/s, ratio %.2f (target >= 0.85)\n", l, p,
                p > 0 ? l / p : 0.0);
}

void flood(Side& a, Side& b, long count)
{
    std::mutex mutex;
    std::vector<double> delays;
    std::atomic<long> forged{0};
    b.host.onPayload = [&](const char* data, unsigned length) {
        long long sentAt = 0;
        int sequence = 0;
        if (length < 64 && std::sscanf(data, "stream %d %lld", &sequence, &sentAt) == 2) {
            std::lock_guard<std::mutex> lock(mutex);
            delays.push_back(ms(Clock::now().time_since_epoch() - Clock::duration(sentAt)));
        } else {
            ++forged;
        }
    };
    const long rssBefore = residentKiB();
    std::atomic<bool> done{false};
    std::atomic<long> peakRss{rssBefore};
    std::thread watch([&] {
        while (!done) {
            peakRss = std::max(peakRss.load(), residentKiB());
            std::this_thread::sleep_for(5ms);
        }
    });
    const auto droppedBefore = b.library.Engine().ReceiveStatistics().dropped;
    std::thread attacker([&] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(b.library.Engine().BoundPort());
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const auto datagrams = p2ptest::hostileDatagrams(900);
        for (long i = 0; i < count; ++i) {
            const std::string& d = datagrams[size_t(i) % datagrams.size()];
            ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
        }
        ::close(fd);
        done = true;
    });
    const auto started = Clock::now();
    int sent = 0;
    while (!done) {
        char text[64];
        const int n = std::snprintf(text, sizeof text, "stream %d %lld", ++sent,
                                    static_cast<long long>(Clock::now().time_since_epoch().count()));
        a.library.SendP2PPacket(&a.peer, text, unsigned(n), HV::P2P::P2P_SEND_UNRELIABLE);
        std::this_thread::sleep_for(1ms);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    attacker.join();
    watch.join();
    std::this_thread::sleep_for(300ms);
    b.host.onPayload = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    const auto stats = b.library.Engine().ReceiveStatistics();
    std::printf("  %ld hostile datagrams in %.2f s (%.0f a second) from one socket; the engine dropped %llu\n", count,
                seconds, count / seconds, static_cast<unsigned long long>(stats.dropped - droppedBefore));
    std::printf("  resident memory: %ld MiB before, peak %+.1f MiB during the flood (target < 16 MiB)\n",
                rssBefore / 1024, (peakRss - rssBefore) / 1024.0);
    std::printf("  stream: %zu of %d delivered, delay median %.2f ms, max %.2f ms (target < 200 ms)\n",
                delays.size(), sent, median(delays), delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end()));
    std::printf("  forged payloads delivered: %ld; queued at most %zu datagrams, %zu bytes\n", forged.load(),
                stats.peakQueuedDatagrams, stats.peakQueuedBytes);
}

} // namespace

int main(int argc, char** argv)
{
    const int sessions = argc > 1 ? std::atoi(argv[1]) : 20;
    const int datagrams = argc > 2 ? std::atoi(argv[2]) : 20000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    const long floodCount = argc > 4 ? std::atol(argv[4]) : 1000000;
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
        b.host.setKeepPayloads(false);
        if (!start(a, stun, relay) || !start(b, stun, relay))
            return 1;
        std::this_thread::sleep_for(300ms);

        double load[3] = {};
        if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(file, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
                load[0] = -1;
            std::fclose(file);
        }
        std::printf("load average %.2f %.2f %.2f, %u hardware threads\n", load[0], load[1], load[2],
                    std::thread::hardware_concurrency());
        const auto times = setUpTimes(a, b, sessions);
        std::printf("session set-up on loopback (%zu sessions, first send to payload delivered):\n", times.size());
        if (!times.empty())
            std::printf("  min %.2f ms, median %.2f ms, max %.2f ms (target median <= 10 ms)\n",
                        *std::min_element(times.begin(), times.end()), median(times),
                        *std::max_element(times.begin(), times.end()));

        a.library.SendP2PPacket(&a.peer, "warm", 4, HV::P2P::P2P_SEND_RELIABLE);
        b.host.waitFor([&](const SessionHost::Records&) { return b.host.receivedCount() > times.size(); }, 8s);
        std::this_thread::sleep_for(1200ms);
        std::printf("one session's goodput on loopback, %d datagrams a round, sent as fast as the sender can:\n",
                    datagrams);
        goodputRounds(a, b, datagrams, rounds);
        std::printf("flood of the receiving engine during a numbered stream of one payload a millisecond:\n");
        flood(a, b, floodCount);
        a.library.Finalize();
        b.library.Finalize();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
