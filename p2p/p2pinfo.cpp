#include "p2pinfo.h"

#include "logger.h"

#include <arpa/inet.h>

namespace HV {
namespace P2P {

P2PInfo::P2PInfo(std::string userId, P2PAddress localAddress, P2PAddress pub, P2PAddress relayAddress,
                 std::string peerNonce, bool accepted, std::string ownNonce)
    : user_id(std::move(userId)), local(std::move(localAddress)), public_(std::move(pub)),
      relay(std::move(relayAddress)), peer_nonce(std::move(peerNonce)),
      own_nonce(std::move(ownNonce)), m_accepted(accepted),
      m_acceptedAt(Clock::now().time_since_epoch().count()), m_heardAt(m_acceptedAt.load())
{
    for (int type = kLocal; type <= kRelay; ++type) {
        in_addr address{};
        m_isIPv4[type - 1] = ::inet_pton(AF_INET, Candidate(type)->ip.c_str(), &address) == 1;
        m_ipv4[type - 1] = address.s_addr;
    }
}

void P2PInfo::SetAccepted()
{
    if (!m_accepted.exchange(true))
        m_acceptedAt.store(Clock::now().time_since_epoch().count());
}

bool P2PInfo::CandidateIPv4(int type, std::uint32_t& ip) const
{
    if (type < kLocal || type > kRelay || !m_isIPv4[type - 1])
        return false;
    ip = m_ipv4[type - 1];
    return true;
}

const P2PAddress* P2PInfo::Candidate(int type) const
{
    switch (type) {
    case kLocal:
        return &local;
    case kPublic:
        return &public_;
    case kRelay:
        return &relay;
    default:
        return nullptr;
    }
}

int P2PInfo::SetLinkedIP(const std::string& inIp, bool trace)
{
    int candidate = kNone;
    if (inIp == local.ip)
        candidate = kLocal;
    if (inIp == public_.ip)
        candidate = kPublic;
    if (inIp == relay.ip)
        candidate = kRelay;
    auto& log = hvf::Logger::GetInstance();
    if (candidate == kNone) {
        log.Error(hvf::FormatText("can't select ip : in_ip(%s), my_local(%s), my_public(%s), my_turn(%s)",
                                  inIp.c_str(), local.ip.c_str(), public_.ip.c_str(), relay.ip.c_str()));
        return kNone;
    }
    int current = m_linkedType.load();
    while (candidate < current) {
        if (m_linkedType.compare_exchange_weak(current, candidate)) {
            if (trace)
                log.Debug(hvf::FormatText("selected ip is (%d, %s)", candidate, Candidate(candidate)->ip.c_str()));
            break;
        }
    }
    return candidate;
}

} // namespace P2P
} // namespace HV
