// A datagram on the P2P socket as anyone on the network may send it: the gate's first look on
// the receive thread (header, length, session of sender and nonce), then what a worker reads of
// what the gate let through: the STUN server's answer, or the packet header and the body
// archive of its kind. The signalling packets, which the host hands over, are read the same way
// whatever the gate said. The first byte says whether the datagram came from the STUN server
// or the relay; the rest is the datagram.
#include "fuzzsupport.h"

#include "p2p/chvp2p.h"
#include "p2p/datagramgate.h"
#include "p2p/hvpacket.h"
#include "p2p/stunmessage.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace HV::P2P;

namespace {

// The one peer with a live session: its id and nonce are in the dictionary.
const char kPeer[] = "peer1";
const char kPeerNonce[] = "0123456789abcdef";
const StunMessage::TransactionId kTransaction = {'q', 'u', 'a', 'r', 'n', 'f', 'u', 'z', 'z', 's', 't', 'n'};
const UdpNet::Endpoint kStun{0x7f000001, 3478};
const UdpNet::Endpoint kRelay{0x7f000002, 3479};
const UdpNet::Endpoint kPeerAddress{0x7f000003, 40000};

template<typename Packet>
void readBody(const std::string& text)
{
    Packet packet;
    PCK_HEADER header;
    HV_PACKET::ParseBody(header, text.data(), text.size(), packet);
}

// What the worker's handler of each packet id reads.
void readPacket(const std::string& text)
{
    switch (HV_PACKET::GetPacketId(text.c_str())) {
    case kReqP2PStart: readBody<REQ_P2P_START>(text); break;
    case kAckP2PStart: readBody<ACK_P2P_START>(text); break;
    case kReqP2PCloseUser: readBody<REQ_P2P_CLOSE_USER>(text); break;
    case kAckP2PCloseUser: readBody<ACK_P2P_CLOSE_USER>(text); break;
    case kChkPublicIpByTurn: readBody<CHK_PUBLIC_IP_BY_TRUN>(text); break;
    case kReqP2PTest: readBody<REQ_P2P_TEST>(text); break;
    case kUdpIceCheck: {
        PCK_TURN_HEADER turn;
        PCK_HEADER header;
        UDP_ICE_CHECK check;
        HV_PACKET::GetHeaderAndBody(turn, check, text.data(), text.size(), header);
        break;
    }
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static P2PUserMgr users;
    static DatagramGate gate = [] {
        users.SetUserP2pInfo(kPeer, std::make_shared<P2PInfo>(kPeer, P2PAddress{"127.0.0.3", 40000}, P2PAddress{},
                                                              P2PAddress{}, kPeerNonce, true, "fedcba9876543210"));
        DatagramGate made(users, CHVp2p::kNonceSize);
        made.Configure(kStun, kRelay, PCK_HEADER::PaddedSender("me"));
        return made;
    }();
    // The receive buffer holds at most one byte more than a datagram may have, and a NUL after it.
    const std::string buffer(reinterpret_cast<const char*>(data) + 1,
                             std::min<std::size_t>(size - 1, UdpNet::kMaxDatagram + 1));
    const UdpNet::Endpoint from = data[0] % 3 == 0 ? kStun : data[0] % 3 == 1 ? kRelay : kPeerAddress;
    // The same datagram twice in one batch: the second takes the first one's session.
    const UdpNet::Datagram batch[] = {{buffer.c_str(), buffer.size(), from}, {buffer.c_str(), buffer.size(), from}};
    std::deque<std::unique_ptr<UDP_USER_DATA>> spares;
    std::vector<std::pair<std::unique_ptr<UDP_USER_DATA>, size_t>> userData;
    std::vector<std::pair<std::unique_ptr<UDPDataBlock>, size_t>> blocks;
    DropLog drops;
    gate.Sort(batch, 2, spares, userData, blocks, drops);
    for (const auto& block : blocks) {
        if (block.first->fromStun) {
            std::string ip;
            std::uint16_t port = 0;
            StunMessage::Parse(reinterpret_cast<const unsigned char*>(block.first->data.data()),
                               block.first->data.size(), kTransaction, ip, port);
        } else {
            readPacket(block.first->data);
        }
    }
    readPacket(buffer);
    return 0;
}
