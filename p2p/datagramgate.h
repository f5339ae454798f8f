#pragma once

// The first look at every received datagram, on the receive thread before anything is copied or
// queued: what is plainly not ours (not our format, a header length that disagrees with the
// datagram, no session of that sender and nonce, a server answer from elsewhere) is refused
// here, and user data of a live session is told apart so that it skips the workers.

#include "datablocks.h"
#include "droplog.h"
#include "p2pusermgr.h"
#include "udpnet.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HV {
namespace P2P {

class DatagramGate
{
public:
    enum class Verdict { Drop, Worker, Stun, UserData };
    struct Result
    {
        Verdict verdict = Verdict::Drop;
        const char* reason = "";          // why a datagram was dropped
        P2PUserMgr::Record session;       // UserData: the session it belongs to
        size_t payloadOffset = 0;         // UserData: where the payload starts
    };

    DatagramGate(const P2PUserMgr& users, size_t nonceSize) : m_users(users), m_nonceSize(nonceSize) {}

    // The servers' endpoints and this side's own sender field (the relay hands our keep-alive
    // back to us); set before the socket opens.
    void Configure(UdpNet::Endpoint stun, UdpNet::Endpoint relay, const std::string& myPaddedId);
    Result Check(const UdpNet::Datagram& datagram) const;
    // Checks a batch: copies user data of live sessions (into spare records first) and blocks
    // for the workers (each with its size for the budgets), counts the rest in drops.
    void Sort(const UdpNet::Datagram* batch, size_t count, std::deque<std::unique_ptr<UDP_USER_DATA>>& spares,
              std::vector<std::pair<std::unique_ptr<UDP_USER_DATA>, size_t>>& userData,
              std::vector<std::pair<std::unique_ptr<UDPDataBlock>, size_t>>& blocks, DropLog& drops) const;

private:
    bool SameSession(const UdpNet::Datagram& a, const UdpNet::Datagram& b, size_t payloadOffset) const;

    const P2PUserMgr& m_users;
    const size_t m_nonceSize;
    UdpNet::Endpoint m_stun;
    UdpNet::Endpoint m_relay;
    std::string m_myPaddedId;
};

} // namespace P2P
} // namespace HV
