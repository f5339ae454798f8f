#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

struct P2PAddress
{
    std::string ip;
    std::uint16_t port = 0;
};

// One peer as the signalling announced it. The addresses and the nonce are fixed when the record
// is made; the accepted flag, the linked type and the two times change while other threads read
// them, so they are atomic.
class P2PInfo
{
public:
    enum LinkType : int { kLocal = 1, kPublic = 2, kRelay = 3, kNone = 99 };
    using Clock = std::chrono::steady_clock;

    P2PInfo(std::string userId, P2PAddress local, P2PAddress pub, P2PAddress relay, std::string peerNonce,
            bool accepted, std::string ownNonce = {});

    const std::string user_id;
    const P2PAddress local;
    const P2PAddress public_;
    const P2PAddress relay;
    // The nonce the peer announced; its checks and data must carry it.
    const std::string peer_nonce;
    // The nonce this side announced to the peer; its data carries it.
    const std::string own_nonce;

    bool Accepted() const { return m_accepted.load(); }
    // Also when this side accepted, which starts the time the session has to link.
    void SetAccepted();
    Clock::time_point AcceptedAt() const { return Clock::time_point(Clock::duration(m_acceptedAt.load())); }
    // The peer's session was heard from (a check or data carrying its nonce).
    void Heard(Clock::time_point now) { m_heardAt.store(now.time_since_epoch().count()); }
    Clock::time_point HeardAt() const { return Clock::time_point(Clock::duration(m_heardAt.load())); }
    // Data of the session arrived since this side accepted: the peer is there, even while no
    // check of its has selected a candidate yet.
    bool HeardSinceAccepted() const { return m_heardAt.load() > m_acceptedAt.load(); }
    int LinkedType() const { return m_linkedType.load(); }
    // The candidate of the type, or null for kNone.
    const P2PAddress* Candidate(int type) const;
    // The candidate's IPv4 address in network byte order, read once when the record is made;
    // false for kNone or an address that is not dotted IPv4.
    bool CandidateIPv4(int type, std::uint32_t& ip) const;

    // Selects the candidate whose address the check came from; the type only ever improves.
    // Returns the candidate type the address matched (kNone when none).
    int SetLinkedIP(const std::string& inIp, bool trace);

private:
    std::uint32_t m_ipv4[3] = {};
    bool m_isIPv4[3] = {};
    std::atomic<bool> m_accepted;
    std::atomic<int> m_linkedType{kNone};
    std::atomic<Clock::rep> m_acceptedAt;
    std::atomic<Clock::rep> m_heardAt;
};

} // namespace P2P
} // namespace HV
