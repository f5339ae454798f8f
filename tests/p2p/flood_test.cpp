#include "sessionfixture.h"

#include "hostiledatagrams.h"

#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

// Bytes of the log files in the current folder and its backup folder.
qint64 loggedBytes()
{
    qint64 total = 0;
    for (const QString& folder : {QString("."), QString("backup")})
        for (const QFileInfo& file : QDir(folder).entryInfoList({"log_*.log"}, QDir::Files))
            total += file.size();
    return total;
}

} // namespace

class P2PFlood : public p2ptest::SessionFixture
{
};

TEST_F(P2PFlood, HostileDatagramsAreDroppedWithinTheBudgetWhileTheStreamGoesOn)
{
    ASSERT_TRUE(deliver(a, b, "linked"));
    ASSERT_TRUE(waitLinked(a));
    const qint64 logBefore = loggedBytes();
    const std::uint16_t bobPort = b.library->Engine().BoundPort();
    std::atomic<bool> flooding{true};
    std::atomic<long> floodSent{0};
    std::thread flood([&] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(bobPort);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const auto datagrams = p2ptest::hostileDatagrams(14);
        for (long i = 0; i < 300000 && flooding; ++i) {
            const std::string& d = datagrams[size_t(i) % datagrams.size()];
            ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
            ++floodSent;
        }
        ::close(fd);
    });
    // A numbered stream, one message a millisecond, while the flood lasts.
    int sent = 0;
    const auto started = std::chrono::steady_clock::now();
    while (floodSent < 300000 && std::chrono::steady_clock::now() - started < 20s) {
        const std::string number = std::to_string(++sent);
        a.library->SendP2PPacket(&a.peer, number.data(), unsigned(number.size()), HV::P2P::P2P_SEND_UNRELIABLE);
        std::this_thread::sleep_for(1ms);
    }
    flooding = false;
    flood.join();
    ASSERT_TRUE(deliver(a, b, "after the flood"));

    const auto got = b.host->records().received;
    std::vector<int> numbers;
    for (size_t i = 1; i + 1 < got.size(); ++i) {
        EXPECT_EQ(got[i].sender, "alice");
        // Nothing forged: every payload is one of the numbers.
        const std::string& p = got[i].payload;
        ASSERT_TRUE(!p.empty() && p.size() < 9 && p.find_first_not_of("0123456789") == std::string::npos) << p;
        numbers.push_back(std::stoi(p));
    }
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // A loaded machine may lose some to a full socket buffer (the flood fills it as fast as the
    // stream does); the stream itself is never held up behind the flood.
    EXPECT_GE(numbers.size(), size_t(sent) / 4) << sent << " sent";
    const auto stats = b.library->Engine().ReceiveStatistics();
    EXPECT_GT(stats.dropped, 0u);
    EXPECT_LE(stats.peakQueuedDatagrams, HV::P2P::CHVp2p::kQueuedDatagrams);
    EXPECT_LE(stats.peakQueuedBytes, HV::P2P::CHVp2p::kQueuedBytes);
    // The drops are counted in a line a second at most, not logged one by one.
    EXPECT_LT(loggedBytes() - logBefore, 64 * 1024);
}
