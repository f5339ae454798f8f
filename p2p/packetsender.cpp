#include "packetsender.h"

#include "hvpacket.h"
#include "logger.h"
#include "packets.h"

#include <cstring>

namespace HV {
namespace P2P {

namespace {

// What follows the 44-character header of a user-data datagram before the payload.
constexpr size_t kNonceSize = 16;

// Four lower-case hex digits, as the header's number fields are written.
void WriteHex4(char* out, unsigned value)
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 3; i >= 0; --i, value >>= 4)
        out[i] = digits[value & 0xf];
}

hvf::Logger& Log()
{
    return hvf::Logger::GetInstance();
}

} // namespace

#define P2P_DEBUG(...) HVF_DEBUG(m_trace, __VA_ARGS__)

void PacketSender::Configure(UdpNet* udp, const std::string& myId, SysMsgFunc sysMsg)
{
    m_udp = udp;
    m_myId = myId;
    m_myPaddedId = PCK_HEADER::PaddedSender(myId);
    m_sysMsg = sysMsg;
}

void PacketSender::SendMsgUseUdpNet(const std::string& host, std::uint16_t port, const IProtocolMethod& packet) const
{
    const std::string message = HV_PACKET::Compose(packet, m_myId);
    if (!message.empty() && m_udp)
        m_udp->SendTo(message, host, std::to_string(port));
}

void PacketSender::Send4Turn(const IProtocolMethod& packet, const P2PAddress& target, const P2PAddress& relay) const
{
    const std::string body = packet.Body();
    const std::string headers = HV_PACKET::MakeHeaders(packet.GetId(), body.size(), m_myId, &target.ip, target.port);
    if (headers.empty() || !m_udp)
        return;
    P2P_DEBUG("target_ip(%s), target_port(%d), myid(%s)", relay.ip.c_str(), int(relay.port), m_myId.c_str());
    m_udp->SendTo(headers + body, relay.ip, std::to_string(relay.port));
}

PacketSender::SystemMessage PacketSender::ComposeSystemMessage(const std::string& remoteId,
                                                               const IProtocolMethod& packet) const
{
    P2P_DEBUG("SendMsgUseSysMsgFunc. user_id: %s", remoteId.c_str());
    SystemMessage message;
    message.text = HV_PACKET::Compose(packet, m_myId);
    if (!message.text.empty()) {
        message.function = m_sysMsg;
        message.from = m_myId;
        message.to = remoteId;
    }
    return message;
}

void PacketSender::SystemMessage::Deliver() const
{
    if (function)
        function(from.c_str(), static_cast<unsigned short>(from.size()), to.c_str(),
                 static_cast<unsigned short>(to.size()), text.c_str(), static_cast<unsigned short>(text.size()));
}

void PacketSender::SendUserPacket(const void* data, unsigned size, const P2PInfo& record) const
{
    const int type = record.LinkedType();
    const P2PAddress* target = record.Candidate(type);
    if (!target) {
        Log().Error(hvf::FormatText("%s peer info error: %s", "HV::P2P::CHVp2p::SendUserPacket", record.user_id.c_str()));
        return;
    }
    // The whole datagram is written into one buffer on the stack: no allocation, no lock and no
    // other thread per payload.
    char datagram[UdpNet::kMaxDatagram];
    size_t at = 0;
    if (type == P2PInfo::kRelay) {
        PCK_TURN_HEADER turn;
        turn.magic_num = PCK_TURN_HEADER::kMagic;
        if (!turn.SetPeer(record.public_.ip, record.public_.port))
            return;
        const std::string text = turn.MakeHeaderData();
        std::memcpy(datagram, text.data(), text.size());
        at = text.size();
    }
    const size_t body = kNonceSize + size;
    if (m_myPaddedId.size() != PCK_HEADER::kSenderWidth || record.own_nonce.size() != kNonceSize
        || at + PCK_HEADER::kSize + body > sizeof datagram) {
        Log().Error("header stream error");
        return;
    }
    WriteHex4(datagram + at, PCK_HEADER::kMagic);
    WriteHex4(datagram + at + 4, kUdpUserData);
    WriteHex4(datagram + at + 8, unsigned(body));
    std::memcpy(datagram + at + 12, m_myPaddedId.data(), PCK_HEADER::kSenderWidth);
    at += PCK_HEADER::kSize;
    std::memcpy(datagram + at, record.own_nonce.data(), kNonceSize);
    if (size > 0)
        std::memcpy(datagram + at + kNonceSize, data, size);
    UdpNet::Endpoint endpoint{0, target->port};
    if (m_udp && record.CandidateIPv4(type, endpoint.ip))
        m_udp->SendNow(datagram, at + body, endpoint);
}

void PacketSender::SendCheck(const P2PInfo& record, int index) const
{
    const int type = index < kLocalChecks                   ? P2PInfo::kLocal
                     : index < kLocalChecks + kPublicChecks ? P2PInfo::kPublic
                                                            : P2PInfo::kRelay;
    if (m_trace) {
        static const char* const names[] = {"", "local", "public", "turn"};
        const P2PAddress& address = *record.Candidate(type);
        P2P_DEBUG("send ice %s : remote_ip(%s), port(%d)", names[type], address.ip.c_str(), int(address.port));
    }
    SendCheckTo(record, type);
}

void PacketSender::SendCheckTo(const P2PInfo& record, int type) const
{
    UDP_ICE_CHECK check;
    check.user_id = m_myId;
    check.nonce = record.own_nonce;
    if (type == P2PInfo::kRelay)
        Send4Turn(check, record.public_, record.relay);
    else if (const P2PAddress* address = record.Candidate(type))
        SendMsgUseUdpNet(address->ip, address->port, check);
}

void PacketSender::SendDummy(const P2PAddress& target) const
{
    P2P_DEBUG("%s - target_ip(%s), target_port(%d)", "HV::P2P::CHVp2p::SendDummy", target.ip.c_str(), int(target.port));
    UDP_DUMMY dummy;
    dummy.target_ip = target.ip;
    dummy.target_port = target.port;
    SendMsgUseUdpNet(target.ip, target.port, dummy);
}

} // namespace P2P
} // namespace HV
