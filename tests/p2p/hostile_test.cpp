#include "sessionfixture.h"

#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace std::chrono_literals;
using p2ptest::SessionHost;

namespace {

// A stranger on this host who knows the engine's port.
class Stranger
{
public:
    Stranger() : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~Stranger() { ::close(m_fd); }
    void send(const std::string& datagram, std::uint16_t port) const
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }

private:
    int m_fd;
};

std::string nonceOf(const std::string& text)
{
    HV::P2P::REQ_P2P_START packet;
    HV::P2P::PCK_HEADER header;
    HV::P2P::HV_PACKET::ParseBody(header, text.data(), text.size(), packet);
    return packet.nonce;
}

std::string check(const std::string& userId, const std::string& nonce)
{
    HV::P2P::UDP_ICE_CHECK packet;
    packet.user_id = userId;
    packet.nonce = nonce;
    return HV::P2P::HV_PACKET::Compose(packet, userId);
}

std::string userData(const std::string& senderId, const std::string& nonce, const std::string& payload)
{
    return HV::P2P::HV_PACKET::MakeHeaders(HV::P2P::kUdpUserData, nonce.size() + payload.size(), senderId) + nonce
           + payload;
}

struct Tapped
{
    std::mutex mutex;
    std::vector<std::string> aliceNonces;  // one per start packet alice sent
};
Tapped tapped;

} // namespace

class P2PHostile : public p2ptest::SessionFixture
{
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> lock(tapped.mutex);
            tapped.aliceNonces.clear();
        }
        SessionFixture::SetUp();
        p2ptest::SignalChannel::instance().setTap([](const std::string& from, const std::string&, std::string& text) {
            if (from == "alice" && HV::P2P::HV_PACKET::GetPacketId(text.c_str()) == HV::P2P::kReqP2PStart) {
                std::lock_guard<std::mutex> lock(tapped.mutex);
                tapped.aliceNonces.push_back(nonceOf(text));
            }
            return true;
        });
    }

    // Waits long enough for a worker to have handled what was sent.
    static void settle() { std::this_thread::sleep_for(300ms); }
};

TEST_F(P2PHostile, DatagramsOfStrangersChangeNothing)
{
    // Session one links and closes: its nonce is what a replaying stranger may have seen.
    ASSERT_TRUE(deliver(a, b, "first"));
    ASSERT_EQ(a.library->CloseP2PSessionWithUser(&a.peer), 0);
    ASSERT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); }, 3s));
    ASSERT_TRUE(a.host->waitFor([](const SessionHost::Records& h) { return !h.closed.empty(); }, 3s));
    // Session two waits for bob's host, which does not answer: bob knows alice, unlinked.
    b.host->setAutoAccept(false);
    ASSERT_EQ(a.library->SendP2PPacket(&a.peer, "second", 6, HV::P2P::P2P_SEND_RELIABLE), 0);
    ASSERT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return h.requests.size() == 2; }, 3s));
    std::string oldNonce, liveNonce;
    {
        std::lock_guard<std::mutex> lock(tapped.mutex);
        ASSERT_EQ(tapped.aliceNonces.size(), 2u);
        oldNonce = tapped.aliceNonces[0];
        liveNonce = tapped.aliceNonces[1];
    }
    ASSERT_NE(oldNonce, liveNonce);
    const std::uint16_t bobPort = b.library->Engine().BoundPort();
    const Stranger stranger;
    const std::string hugeCount = HV::P2P::HV_PACKET::MakeHeaders(HV::P2P::kUdpIceCheck, 40, "alice")
                                  + "22 serialization::archive 10 0 0 0 0 6 18446744073709551615 alice";
    const struct
    {
        const char* name;
        std::string datagram;
    } cases[] = {
        {"wrong magic", "7778" + check("alice", liveNonce).substr(4)},
        {"check of a forged sender", check("mallory", liveNonce)},
        {"replayed check of the closed session", check("alice", oldNonce)},
        {"check with a text count beyond the datagram", hugeCount},
        {"body length beyond the datagram", "7777" "0006" "ffff" + std::string(27, '0') + "alice" "22 serial"},
        {"datagram longer than 1024 bytes", check("alice", liveNonce) + std::string(1000, ' ')},
        {"empty datagram", ""},
        {"user data without its session's nonce", userData("alice", oldNonce, "injected")},
        {"public port answer not from the relay", HV::P2P::HV_PACKET::MakeHeaders(9, 40, "relay")
                                                      + "22 serialization::archive 10 0 0 0 0 9 1"},
    };
    const std::uint16_t publicPort = b.library->Engine().PublicAddress().port;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stranger.send(c.datagram, bobPort);
        settle();
        const auto s = state(b);
        EXPECT_EQ(s.known, 1);
        EXPECT_EQ(s.linked, 0);
        EXPECT_EQ(b.library->Engine().PublicAddress().port, publicPort);
    }
    EXPECT_EQ(b.host->records().received.size(), 1u);  // only the first session's payload
    // The same check with the live nonce is what links: the refusals above were the nonce's doing.
    stranger.send(check("alice", liveNonce), bobPort);
    settle();
    EXPECT_EQ(state(b).linked, 1);
}

TEST_F(P2PHostile, SignallingMustComeFromTheUserItNames)
{
    ASSERT_TRUE(deliver(a, b, "linked"));
    // mallory's messenger account sends alice's start and close packets as its own.
    HV::P2P::REQ_P2P_START start;
    start.user_id = "alice";
    start.local_ip = start.public_ip = "127.0.0.1";
    start.local_port = start.public_port = 9;
    start.nonce = std::string(16, 'a');
    HV::P2P::REQ_P2P_CLOSE_USER close;
    close.user_id = "alice";
    for (const std::string& text : {HV::P2P::HV_PACKET::Compose(start, "alice"), HV::P2P::HV_PACKET::Compose(close, "alice")})
        b.library->SetP2PPacket("mallory", 7, text.c_str(), unsigned(text.size()));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(b.host->records().requests, std::vector<std::string>{"alice"});
    EXPECT_TRUE(b.host->records().closed.empty());
    const HV::P2P::P2PID mallory{0, "mallory"};
    HV::P2P::P2PSessionState s;
    b.library->GetP2PSessionState(&mallory, &s);
    EXPECT_EQ(s.known, 0);
    EXPECT_EQ(state(b).linked, 1);
    ASSERT_TRUE(deliver(a, b, "still linked"));
    // Datagram packets that arrive as system messages are dropped as well.
    const std::string check = HV::P2P::HV_PACKET::Compose(HV::P2P::UDP_ICE_CHECK(), "alice");
    EXPECT_TRUE(b.library->SetP2PPacket("alice", 5, check.c_str(), unsigned(check.size())));
}

TEST_F(P2PHostile, ACloseFromAUserWithoutASessionChangesNothing)
{
    ASSERT_TRUE(deliver(a, b, "linked"));
    const int carried = p2ptest::SignalChannel::instance().carried();
    HV::P2P::REQ_P2P_CLOSE_USER close;
    close.user_id = "carol";
    const std::string text = HV::P2P::HV_PACKET::Compose(close, "carol");
    b.library->SetP2PPacket("carol", 5, text.c_str(), unsigned(text.size()));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(b.host->records().closed.empty());
    EXPECT_EQ(p2ptest::SignalChannel::instance().carried(), carried);  // no answer either
    EXPECT_EQ(state(b).linked, 1);
}

TEST_F(P2PHostile, UserDataWhoseHeaderLengthDisagreesWithItsSizeIsDropped)
{
    ASSERT_TRUE(deliver(a, b, "linked"));
    std::string nonce;
    {
        std::lock_guard<std::mutex> lock(tapped.mutex);
        ASSERT_FALSE(tapped.aliceNonces.empty());
        nonce = tapped.aliceNonces.back();
    }
    const Stranger stranger;
    const std::uint16_t bobPort = b.library->Engine().BoundPort();
    const std::string payload = "sixteen bytes ok";
    const std::string right = userData("alice", nonce, payload);
    const std::string headerOnly = right.substr(0, HV::P2P::PCK_HEADER::kSize);
    const std::string body = right.substr(HV::P2P::PCK_HEADER::kSize);
    const struct
    {
        const char* name;
        std::string datagram;
    } cases[] = {
        {"length one more than the body", HV::P2P::HV_PACKET::MakeHeaders(HV::P2P::kUdpUserData, body.size() + 1, "alice") + body},
        {"length one less than the body", HV::P2P::HV_PACKET::MakeHeaders(HV::P2P::kUdpUserData, body.size() - 1, "alice") + body},
        {"length of a body cut off", headerOnly + body.substr(0, body.size() - 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stranger.send(c.datagram, bobPort);
    }
    settle();
    EXPECT_EQ(b.host->records().received.size(), 1u);
    // The same datagram with its true length is the session's own data (it carries the nonce).
    stranger.send(right, bobPort);
    ASSERT_TRUE(b.host->waitFor([](const SessionHost::Records& h) { return h.received.size() == 2; }, 3s));
    EXPECT_EQ(b.host->records().received.back().payload, payload);
}
