#include "addressdiscovery.h"

#include "hvpacket.h"
#include "logger.h"
#include "packets.h"

namespace HV {
namespace P2P {

#define P2P_DEBUG(...) HVF_DEBUG(m_trace, __VA_ARGS__)

void AddressDiscovery::Configure(P2PAddress stun, P2PAddress relay)
{
    m_stun = std::move(stun);
    m_relay = std::move(relay);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_public = P2PAddress();
}

P2PAddress AddressDiscovery::Public() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_public;
}

void AddressDiscovery::SendStunRequest(UdpNet& udp)
{
    m_transaction = StunMessage::RandomTransactionId();
    udp.SendTo(StunMessage::BindingRequest(m_transaction), m_stun.ip, std::to_string(m_stun.port));
}

void AddressDiscovery::OnStunAnswer(const UDPDataBlock& block)
{
    std::string ip;
    std::uint16_t port = 0;
    const auto answer = StunMessage::Parse(reinterpret_cast<const unsigned char*>(block.data.data()),
                                           block.data.size(), m_transaction, ip, port);
    auto& log = hvf::Logger::GetInstance();
    switch (answer) {
    case StunMessage::Answer::NotSuccess:
        log.Error(hvf::FormatText("%s : %d error", "HV::P2P::CHVp2p::OnStunIp", 6));
        return;
    case StunMessage::Answer::OtherRequest:
        log.Error("stun transaction error");
        return;
    case StunMessage::Answer::NoAddress:
        return;
    case StunMessage::Answer::Mapped:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_public = {ip, port};
    }
    P2P_DEBUG("%s : set public ip: %s, port: %d", "HV::P2P::CHVp2p::OnStunIp", ip.c_str(), int(port));
}

bool AddressDiscovery::OnPortAnswer(const UDPDataBlock& block, const std::string& text, DropLog& drops)
{
    if (block.senderIp != m_relay.ip || block.senderPort != m_relay.port) {
        drops.Drop("public port answer not from the relay");
        return false;
    }
    CHK_PUBLIC_IP_BY_TRUN answer;
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, text.data(), text.size(), answer))
        return false;
    P2P_DEBUG("get data port:%d\n", int(answer.port));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_public.port = answer.port;
    return true;
}

void AddressDiscovery::KeepRelayMapping(const PacketSender& send) const
{
    const P2PAddress pub = Public();
    if (pub.port == 0) {
        P2P_DEBUG("%s - my_public_udp_port_ is not set", "HV::P2P::CHVp2p::SendTurnDummy");
    } else {
        UDP_DUMMY dummy;
        dummy.target_ip = m_relay.ip;
        dummy.target_port = m_relay.port;
        P2P_DEBUG("%s - my_public_ip: %s, port: %d", "HV::P2P::CHVp2p::SendTurnDummy", pub.ip.c_str(),
                  int(pub.port));
        send.Send4Turn(dummy, pub, m_relay);
    }
    CHK_PUBLIC_IP_BY_TRUN query;
    query.port = m_relay.port;
    send.SendMsgUseUdpNet(m_relay.ip, m_relay.port, query);
}

} // namespace P2P
} // namespace HV
