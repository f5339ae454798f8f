#include "signallingpackets.h"

#include "hvpacket.h"
#include "logger.h"

namespace HV {
namespace P2P {

void SignallingPackets::WriteStart(const Self& self, const std::string& nonce, const std::string* answeredNonce,
                                   REQ_P2P_START& request, ACK_P2P_START& acknowledgement)
{
    REQ_P2P_START& packet = answeredNonce ? acknowledgement : request;
    packet.user_id = self.id;
    packet.local_ip = self.local.ip;
    packet.local_port = self.local.port;
    packet.public_ip = self.pub.ip;
    packet.public_port = self.pub.port;
    packet.turn_ip = self.relay.ip;
    packet.turn_port = self.relay.port;
    packet.nonce = nonce;
    if (answeredNonce)
        acknowledgement.answered_nonce = *answeredNonce;
}

bool SignallingPackets::ReadStart(const std::string& text, const std::string& senderId, REQ_P2P_START& packet)
{
    auto& log = hvf::Logger::GetInstance();
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, text.data(), text.size(), packet) || packet.nonce.size() != P2PUserMgr::kNonceSize) {
        log.Error("start packet body error");
        return false;
    }
    if (packet.user_id != senderId) {
        log.Error(hvf::FormatText("start packet of another user: from(%s), user_id(%s)", senderId.c_str(),
                                  packet.user_id.c_str()));
        return false;
    }
    return true;
}

bool SignallingPackets::ReadClose(const std::string& text, const std::string& senderId)
{
    REQ_P2P_CLOSE_USER packet;
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, text.data(), text.size(), packet))
        return false;
    // A close names its sender's own session only.
    if (packet.user_id != senderId) {
        hvf::Logger::GetInstance().Error(hvf::FormatText("close packet of another user: from(%s), user_id(%s)",
                                                         senderId.c_str(), packet.user_id.c_str()));
        return false;
    }
    return true;
}

P2PUserMgr::MakeRecord SignallingPackets::RecordOf(const REQ_P2P_START& packet, bool accepted, bool trace)
{
    return [&packet, accepted, trace](const std::string& ownNonce) {
        HVF_DEBUG(trace, "set user p2pinfo");
        return std::make_shared<P2PInfo>(packet.user_id, P2PAddress{packet.local_ip, packet.local_port},
                                         P2PAddress{packet.public_ip, packet.public_port},
                                         P2PAddress{packet.turn_ip, packet.turn_port}, packet.nonce, accepted,
                                         ownNonce);
    };
}

} // namespace P2P
} // namespace HV
