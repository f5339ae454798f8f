#include "chvp2p.h"

#include "hvpacket.h"
#include "logger.h"
#include "packets.h"
#include "udpnet.h"
#include "usercallbackmgr.h"

#include "platform/hostaddress/hostaddress.h"

#include <cstring>
#include <random>

namespace HV {
namespace P2P {

namespace {

constexpr std::chrono::milliseconds kCheckGap(10);
constexpr std::chrono::milliseconds kStartRound(100);
constexpr int kStartRounds = 50;
constexpr std::chrono::milliseconds kKeepAliveRound(10000);
constexpr std::chrono::milliseconds kWorkerWait(100);
constexpr std::chrono::milliseconds kDeliveryWait(10);

hvf::Logger& Log()
{
    return hvf::Logger::GetInstance();
}

std::string RandomNonce()
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string nonce(CHVp2p::kNonceSize, '0');
    for (auto& c : nonce)
        c = digits[random() % 16];
    return nonce;
}

} // namespace

#define P2P_DEBUG(...)                                                                                       \
    do {                                                                                                     \
        if (m_trace)                                                                                         \
            Log().Debug(hvf::FormatText(__VA_ARGS__));                                                       \
    } while (0)

CHVp2p::CHVp2p() = default;

CHVp2p::~CHVp2p()
{
    Deinit();
}

unsigned CHVp2p::MaxPayload(int linkType)
{
    const size_t headers = PCK_HEADER::kSize + kNonceSize + (linkType == P2PInfo::kRelay ? PCK_TURN_HEADER::kSize : 0);
    return unsigned(UdpNet::kMaxDatagram - headers);
}

P2PAddress CHVp2p::PublicAddress() const
{
    std::lock_guard<std::mutex> lock(m_publicMutex);
    return {m_myPublicIp, m_myPublicPort};
}

// ---- start-up and shutdown ----

int CHVp2p::Init(const P2PConfig* config, SysMsgFunc sysMsg, CallBackHandler* handler)
{
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (!config || m_running)
        return P2P_RESULT_BAD_ARGUMENT;
    m_trace = config->traceLog;
    if (!Log().Init())
        return P2P_RESULT_LOGGER;
    HVF_TRACE_ENTRY(m_trace);
    m_config = *config;
    m_sysMsg = sysMsg;
    m_callbacks = std::make_unique<UserCallbackMgr>(handler);
    m_myId = m_config.entries[0].name;
    RegisterPacketHandlers();
    {
        std::lock_guard<std::mutex> lock(m_publicMutex);
        m_myPublicIp.clear();
        m_myPublicPort = 0;
    }

    std::string error;
    m_udp = UdpNet::Open(m_config.entries[0].port,
                         [this](std::unique_ptr<UDPDataBlock> block) { m_udpQueue.Push(std::move(block)); }, error);
    if (!m_udp) {
        Log().Error(hvf::FormatText("udp socket error: %s", error.c_str()));
        TearDown();
        return P2P_RESULT_SOCKET;
    }
    // Port 0 asks for any free port; the peers must be told the one the socket got.
    m_bindPort = m_udp->BoundPort();

    m_stun = {m_udp->Resolve(m_config.entries[1].name, m_config.entries[1].port), m_config.entries[1].port};
    m_relay = {m_udp->Resolve(m_config.entries[2].name, m_config.entries[2].port), m_config.entries[2].port};
    if (m_stun.ip.empty() || m_relay.ip.empty()) {
        Log().Error("server address error");
        TearDown();
        return P2P_RESULT_SERVER_ADDRESS;
    }

    m_stop = false;
    for (unsigned i = 0; i < m_config.workerPairCount; ++i) {
        StartThread(m_workers, &CHVp2p::PopUdpDataBlock);
        StartThread(m_workers, &CHVp2p::PopTcpDataBlock);
    }

    const int local = quarn::platform::HostAddress::LocalIPv4(m_myLocalIp);
    if (local != 0) {
        Log().Error("local ip check error");
        TearDown();
        return local;
    }
    P2P_DEBUG("local ip : %s", m_myLocalIp.c_str());

    SendStunRequest();
    StartThread(m_workers, &CHVp2p::KeepUdpHole);
    StartThread(m_workers, &CHVp2p::PopUdpUserData);
    P2P_DEBUG("init done. id(%s), local_ip(%s), bind_port(%d)", m_myId.c_str(), m_myLocalIp.c_str(), int(m_bindPort));
    m_running = true;
    return 0;
}

void CHVp2p::StartThread(std::vector<std::thread>& group, void (CHVp2p::*body)())
{
    group.emplace_back([this, body] { (this->*body)(); });
}

bool CHVp2p::Deinit()
{
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (!m_running)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    CloseAllP2PSession();
    TearDown();
    return true;
}

// Stops everything Init started, in the order that lets each part finish its work: the loops
// first, then the host's callback threads (which may still use the socket), then the socket.
void CHVp2p::TearDown()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    for (auto& worker : m_workers)
        worker.join();
    m_workers.clear();
    // A host callback may still start a session, and a start that ends may still call the host:
    // wait for both kinds until neither is left.
    while (JoinStartChecks() + (m_callbacks ? m_callbacks->JoinAll() : 0) > 0) {}
    std::unique_lock<std::shared_mutex> alone(m_teardown);
    JoinStartChecks();  // one a host thread began while the stop was being set ends at once
    m_running = false;
    if (m_udp)
        m_udp->Stop();
    m_udp.reset();
    m_callbacks.reset();
    // A new start begins with no peers and nothing queued from this run.
    m_users.Clear();
    {
        std::lock_guard<std::mutex> lock(m_nonceMutex);
        m_ownNonces.clear();
    }
    while (m_udpQueue.Pop(std::chrono::milliseconds(0))) {}
    while (m_tcpQueue.Pop(std::chrono::milliseconds(0))) {}
    while (m_userQueue.Pop(std::chrono::milliseconds(0))) {}
    Log().Close();
}

void CHVp2p::StartSessionThread(std::function<void()> body)
{
    std::lock_guard<std::mutex> lock(m_startMutex);
    m_startChecks.emplace_back(std::move(body));
}

size_t CHVp2p::JoinStartChecks()
{
    std::list<std::thread> checks;
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        checks.swap(m_startChecks);
    }
    for (auto& check : checks)
        check.join();
    return checks.size();
}

bool CHVp2p::StopWait(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    return m_stopSignal.wait_for(lock, wait, [this] { return m_stop.load(); });
}

void CHVp2p::CloseAllP2PSession()
{
    std::vector<P2PUserMgr::Record> peers;
    m_users.GetUserList(peers);
    if (peers.empty()) {
        P2P_DEBUG("p2p_info_list is empty");
        return;
    }
    for (const auto& peer : peers) {
        P2P_DEBUG("req session close: id(%s)", peer->user_id.c_str());
        SendClosePacket(peer->user_id, false);
    }
    for (int round = 0; round < 10; ++round) {
        peers.clear();
        m_users.GetUserList(peers);
        if (peers.empty())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const auto& peer : peers)
        Log().Error(hvf::FormatText("session close error: id(%s)", peer->user_id.c_str()));
}

std::string CHVp2p::OwnNonce(const std::string& peerId)
{
    std::lock_guard<std::mutex> lock(m_nonceMutex);
    auto& nonce = m_ownNonces[peerId];
    if (nonce.empty())
        nonce = RandomNonce();
    return nonce;
}

void CHVp2p::ForgetPeer(const std::string& peerId)
{
    m_users.RleaseUser(peerId);
    std::lock_guard<std::mutex> lock(m_nonceMutex);
    m_ownNonces.erase(peerId);
}

void CHVp2p::RegisterPacketHandlers()
{
    m_handlers = {
        {kReqP2PTest, &CHVp2p::OnTestPacket},
        {kReqP2PStart, &CHVp2p::OnReqP2PStart},
        {kAckP2PStart, &CHVp2p::OnAckP2PStart},
        {kUdpDummy, &CHVp2p::OnUdpDummy},
        {kUdpUserData, &CHVp2p::OnUdpUserPacket},
        {kUdpIceCheck, &CHVp2p::OnUdpIceCheck},
        {kReqP2PCloseUser, &CHVp2p::OnReqCloseP2PWithUser},
        {kAckP2PCloseUser, &CHVp2p::OnAckCloseP2PWithUser},
        {kChkPublicIpByTurn, &CHVp2p::OnChkPublicIPByTrun},
    };
}

// ---- host operations ----

int CHVp2p::SendP2PPacket(const P2PID* peer, const void* data, unsigned size, EP2PSend, std::int32_t)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || m_stop || !peer || (!data && size > 0))
        return P2P_RESULT_BAD_ARGUMENT;
    HVF_TRACE_ENTRY(m_trace);
    const auto record = m_users.GetUserP2pInfo(peer->userId);
    if (record && record->Accepted()) {
        const int type = record->LinkedType();
        if (type == P2PInfo::kNone) {
            Log().Error("p2p info error");
            return P2P_RESULT_NOT_LINKED;
        }
        if (size > MaxPayload(type))
            return P2P_RESULT_PAYLOAD_TOO_LARGE;
        SendUserPacket(data, size, *record);
        return 0;
    }
    // The link is not known yet: the payload must fit whichever link the checks select.
    if (size > MaxPayload(P2PInfo::kRelay))
        return P2P_RESULT_PAYLOAD_TOO_LARGE;
    SendStartPacket(peer->userId, false);
    std::string payload(static_cast<const char*>(data), size);
    const P2PID copy = *peer;
    StartSessionThread([this, payload = std::move(payload), copy]() mutable {
        P2PStartCheckThread(std::move(payload), copy);
    });
    return 0;
}

bool CHVp2p::AcceptP2PSessionWithUser(const P2PID* peer)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || !peer)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    SendStartPacket(peer->userId, true);
    m_users.SetP2pAccept(peer->userId);
    CheckIce(peer->userId);
    return true;
}

bool CHVp2p::CloseP2PSessionWithUser(const P2PID* peer)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || !peer)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    SendClosePacket(peer->userId, false);
    return true;
}

bool CHVp2p::GetP2PSessionState(const P2PID* peer, P2PSessionState* state)
{
    if (!state)
        return true;
    *state = P2PSessionState();
    if (!peer)
        return true;
    const auto record = m_users.GetUserP2pInfo(peer->userId);
    if (!record) {
        Log().Error(hvf::FormatText("invalid p2p_info: userid(%s)", peer->userId.c_str()));
        return true;
    }
    state->known = 1;
    const int type = record->LinkedType();
    if (const P2PAddress* candidate = record->Candidate(type)) {
        state->linked = 1;
        state->port = candidate->port;
        state->relayed = type == P2PInfo::kRelay ? 1 : 0;
    }
    return true;
}

bool CHVp2p::AllowP2PPacketRelay(bool allow)
{
    m_relayAllowed = allow;
    return true;
}

bool CHVp2p::PushTcpDataBlock(const std::string& fromId, const char* text, unsigned size)
{
    if (!m_running || !text)
        return true;
    auto block = std::make_unique<TCPDataBlock>();
    block->fromId = fromId;
    block->text.assign(text, size);
    m_tcpQueue.Push(std::move(block));
    return true;
}

// ---- sending ----

void CHVp2p::SendMsgUseUdpNet(const std::string& host, std::uint16_t port, const IProtocolMethod& packet)
{
    const std::string message = HV_PACKET::Compose(packet, m_myId);
    if (!message.empty() && m_udp)
        m_udp->SendTo(message, host, std::to_string(port));
}

void CHVp2p::Send4Turn(const IProtocolMethod& packet, const P2PAddress& target, const P2PAddress& relay)
{
    const std::string body = packet.Body();
    const std::string headers = HV_PACKET::MakeHeaders(packet.GetId(), body.size(), m_myId, &target.ip, target.port);
    if (headers.empty() || !m_udp)
        return;
    P2P_DEBUG("target_ip(%s), target_port(%d), myid(%s)", relay.ip.c_str(), int(relay.port), m_myId.c_str());
    m_udp->SendTo(headers + body, relay.ip, std::to_string(relay.port));
}

void CHVp2p::SendMsgUseSysMsgFunc(const std::string& remoteId, const IProtocolMethod& packet)
{
    P2P_DEBUG("SendMsgUseSysMsgFunc. user_id: %s", remoteId.c_str());
    const std::string message = HV_PACKET::Compose(packet, m_myId);
    if (message.empty() || !m_sysMsg)
        return;
    m_sysMsg(m_myId.c_str(), static_cast<unsigned short>(m_myId.size()), remoteId.c_str(),
             static_cast<unsigned short>(remoteId.size()), message.c_str(),
             static_cast<unsigned short>(message.size()));
}

void CHVp2p::SendStartPacket(const std::string& remoteId, bool ack)
{
    REQ_P2P_START request;
    ACK_P2P_START acknowledgement;
    REQ_P2P_START& packet = ack ? acknowledgement : request;
    const P2PAddress pub = PublicAddress();
    packet.user_id = m_myId;
    packet.local_ip = m_myLocalIp;
    packet.local_port = m_bindPort;
    packet.public_ip = pub.ip;
    packet.public_port = pub.port;
    packet.turn_ip = m_relay.ip;
    packet.turn_port = m_relay.port;
    packet.nonce = OwnNonce(remoteId);
    SendMsgUseSysMsgFunc(remoteId, packet);
}

void CHVp2p::SendClosePacket(const std::string& remoteId, bool ack)
{
    REQ_P2P_CLOSE_USER request;
    ACK_P2P_CLOSE_USER acknowledgement;
    REQ_P2P_CLOSE_USER& packet = ack ? acknowledgement : request;
    packet.user_id = m_myId;
    SendMsgUseSysMsgFunc(remoteId, packet);
}

void CHVp2p::SendUserPacket(const void* data, unsigned size, const P2PInfo& record)
{
    const int type = record.LinkedType();
    const P2PAddress* target = record.Candidate(type);
    if (!target) {
        Log().Error(hvf::FormatText("%s peer info error: %s", "HV::P2P::CHVp2p::SendUserPacket", record.user_id.c_str()));
        return;
    }
    const bool relayed = type == P2PInfo::kRelay;
    const std::string headers = HV_PACKET::MakeHeaders(kUdpUserData, kNonceSize + size, m_myId,
                                                       relayed ? &record.public_.ip : nullptr, record.public_.port);
    if (headers.empty() || !m_udp)
        return;
    std::string datagram = headers + OwnNonce(record.user_id);
    datagram.append(static_cast<const char*>(data), size);
    m_udp->SendTo(std::move(datagram), target->ip, std::to_string(target->port));
}

void CHVp2p::CheckIce(const std::string& remoteId)
{
    HVF_TRACE_ENTRY(m_trace);
    UDP_ICE_CHECK check;
    check.user_id = m_myId;
    check.nonce = OwnNonce(remoteId);
    const auto record = m_users.GetUserP2pInfo(remoteId);
    if (!record) {
        Log().Error(hvf::FormatText("nullptr p2p_user_info remote_id(%s)", remoteId.c_str()));
        return;
    }
    const struct
    {
        const char* name;
        const P2PAddress& address;
        int count;
        bool relayed;
    } bursts[] = {
        {"local", record->local, 50, false},
        {"public", record->public_, 50, false},
        {"turn", record->relay, 10, true},
    };
    for (const auto& burst : bursts) {
        for (int i = 0; i < burst.count; ++i) {
            P2P_DEBUG("send ice %s : remote_ip(%s), port(%d)", burst.name, burst.address.ip.c_str(),
                      int(burst.address.port));
            if (burst.relayed)
                Send4Turn(check, record->public_, record->relay);
            else
                SendMsgUseUdpNet(burst.address.ip, burst.address.port, check);
            if (StopWait(kCheckGap))
                return;
        }
    }
}

void CHVp2p::SendStunRequest()
{
    m_stunTransaction = StunMessage::RandomTransactionId();
    if (m_udp)
        m_udp->SendTo(StunMessage::BindingRequest(m_stunTransaction), m_stun.ip, std::to_string(m_stun.port));
}

int CHVp2p::SendTurnDummy()
{
    const P2PAddress pub = PublicAddress();
    if (pub.port == 0) {
        P2P_DEBUG("%s - my_public_udp_port_ is not set", "HV::P2P::CHVp2p::SendTurnDummy");
        return 7;
    }
    UDP_DUMMY dummy;
    dummy.target_ip = m_relay.ip;
    dummy.target_port = m_relay.port;
    P2P_DEBUG("%s - my_public_ip: %s, port: %d", "HV::P2P::CHVp2p::SendTurnDummy", pub.ip.c_str(), int(pub.port));
    Send4Turn(dummy, pub, m_relay);
    return 0;
}

void CHVp2p::SendChkPublicIPByTrun()
{
    CHK_PUBLIC_IP_BY_TRUN query;
    query.port = m_relay.port;
    SendMsgUseUdpNet(m_relay.ip, m_relay.port, query);
}

void CHVp2p::SendDummy(const P2PAddress& target)
{
    P2P_DEBUG("%s - target_ip(%s), target_port(%d)", "HV::P2P::CHVp2p::SendDummy", target.ip.c_str(), int(target.port));
    UDP_DUMMY dummy;
    dummy.target_ip = target.ip;
    dummy.target_port = target.port;
    SendMsgUseUdpNet(target.ip, target.port, dummy);
}

// ---- receiving ----

void CHVp2p::OnStunIp(const UDPDataBlock& block)
{
    std::string ip;
    std::uint16_t port = 0;
    const auto answer = StunMessage::Parse(reinterpret_cast<const unsigned char*>(block.data.data()),
                                           block.data.size(), m_stunTransaction, ip, port);
    switch (answer) {
    case StunMessage::Answer::NotSuccess:
        Log().Error(hvf::FormatText("%s : %d error", "HV::P2P::CHVp2p::OnStunIp", 6));
        return;
    case StunMessage::Answer::OtherRequest:
        Log().Error("stun transaction error");
        return;
    case StunMessage::Answer::NoAddress:
        return;
    case StunMessage::Answer::Mapped:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(m_publicMutex);
        m_myPublicIp = ip;
        m_myPublicPort = port;
    }
    P2P_DEBUG("%s : set public ip: %s, port: %d", "HV::P2P::CHVp2p::OnStunIp", ip.c_str(), int(port));
}

void CHVp2p::ProcessData(const UDPDataBlock* from, const std::string* senderId, const std::string& text)
{
    const std::uint16_t id = HV_PACKET::GetPacketId(text.c_str());
    const auto it = m_handlers.find(id);
    if (it == m_handlers.end()) {
        Log().Error(hvf::FormatText("packet find error! packet_id(%d)", int(id)));
        return;
    }
    // Signalling comes only from the host with the sender the messenger vouched for; everything
    // else only by UDP. A packet on the other path has nobody to answer and is dropped.
    const bool signalling = id == kReqP2PStart || id == kAckP2PStart || id == kReqP2PCloseUser || id == kAckP2PCloseUser;
    if (signalling != (senderId != nullptr)) {
        Log().Error(hvf::FormatText("packet path error! packet_id(%d)", int(id)));
        return;
    }
    try {
        (this->*(it->second))(Incoming{from, senderId, id, text});
    } catch (const std::exception& error) {
        // One bad block is dropped; the worker goes on with the next.
        Log().Error(hvf::FormatText("packet handling error: %s", error.what()));
    }
}

bool CHVp2p::ReadStartPacket(const Incoming& in, bool accepted)
{
    REQ_P2P_START request;
    ACK_P2P_START acknowledgement;
    REQ_P2P_START& packet = accepted ? acknowledgement : request;
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, in.text.data(), in.text.size(), packet) || packet.nonce.size() != kNonceSize) {
        Log().Error("start packet body error");
        return false;
    }
    if (packet.user_id != *in.senderId) {
        Log().Error(hvf::FormatText("start packet of another user: from(%s), user_id(%s)", in.senderId->c_str(),
                                    packet.user_id.c_str()));
        return false;
    }
    if (!m_users.GetUserP2pInfo(*in.senderId)) {
        P2P_DEBUG("set user p2pinfo");
        m_users.SetUserP2pInfo(*in.senderId,
                               std::make_shared<P2PInfo>(*in.senderId, P2PAddress{packet.local_ip, packet.local_port},
                                                         P2PAddress{packet.public_ip, packet.public_port},
                                                         P2PAddress{packet.turn_ip, packet.turn_port}, packet.nonce,
                                                         accepted));
    }
    return true;
}

bool CHVp2p::OnReqP2PStart(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (!ReadStartPacket(in, false))
        return false;
    const auto record = m_users.GetUserP2pInfo(*in.senderId);
    if (!record || record->Accepted())
        return true;
    P2P_DEBUG("remote_id check : %s, %s", in.senderId->c_str(), record->user_id.c_str());
    if (m_callbacks)
        m_callbacks->SessionRequest(*in.senderId);
    return true;
}

bool CHVp2p::OnAckP2PStart(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (!ReadStartPacket(in, true))
        return false;
    // The burst takes a second; on a thread of its own it holds up no other system message (a
    // close right after the link, say).
    StartSessionThread([this, peer = *in.senderId] { CheckIce(peer); });
    return true;
}

bool CHVp2p::OnUdpDummy(const Incoming&)
{
    HVF_TRACE_ENTRY(m_trace);
    return true;
}

bool CHVp2p::OnUdpIceCheck(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    PCK_TURN_HEADER turn;
    PCK_HEADER header;
    UDP_ICE_CHECK check;
    if (!HV_PACKET::GetHeaderAndBody(turn, check, in.text.data(), in.text.size(), header))
        return false;
    const auto record = m_users.GetUserP2pInfo(check.user_id);
    if (!record) {
        Log().Error(hvf::FormatText("null point p2p_user_info : %s", check.user_id.c_str()));
        return false;
    }
    if (check.nonce != record->peer_nonce) {
        Log().Error(hvf::FormatText("ice check of another session : %s", check.user_id.c_str()));
        return false;
    }
    record->SetLinkedIP(in.from->senderIp, m_trace);
    return true;
}

bool CHVp2p::OnUdpUserPacket(const Incoming& in)
{
    size_t headerLength = 0;
    switch (HV_PACKET::GetHeaderType(in.text.c_str())) {
    case 0:
        headerLength = PCK_HEADER::kSize;
        break;
    case 1:
        headerLength = PCK_TURN_HEADER::kSize + PCK_HEADER::kSize;
        break;
    default:
        Log().Error("packet type error");
        return false;
    }
    if (in.text.size() < headerLength + kNonceSize)
        return false;
    PCK_HEADER header;
    if (!header.FillHeaderData(in.text.c_str() + headerLength - PCK_HEADER::kSize))
        return false;
    const std::string nonce = in.text.substr(headerLength, kNonceSize);
    // The header carries the sender's id padded to 32 characters; the nonce tells whether the
    // datagram belongs to an accepted session of that peer.
    std::vector<P2PUserMgr::Record> peers;
    m_users.GetUserList(peers);
    bool known = false;
    for (const auto& peer : peers)
        known = known
                || (peer->Accepted() && peer->peer_nonce == nonce
                    && PCK_HEADER::PaddedSender(peer->user_id) == header.sender_id);
    if (!known) {
        Log().Error(hvf::FormatText("user data of no session : %s", header.sender_id.c_str()));
        return false;
    }
    auto data = std::make_unique<UDP_USER_DATA>();
    data->senderId = header.sender_id;
    data->payload = in.text.substr(headerLength + kNonceSize);
    m_userQueue.Push(std::move(data));
    return true;
}

bool CHVp2p::ReadClosePacket(const Incoming& in)
{
    REQ_P2P_CLOSE_USER packet;
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, in.text.data(), in.text.size(), packet))
        return false;
    // A close names its sender's own session only.
    if (packet.user_id != *in.senderId) {
        Log().Error(hvf::FormatText("close packet of another user: from(%s), user_id(%s)", in.senderId->c_str(),
                                    packet.user_id.c_str()));
        return false;
    }
    return true;
}

bool CHVp2p::OnReqCloseP2PWithUser(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (!ReadClosePacket(in))
        return false;
    ForgetPeer(*in.senderId);
    SendClosePacket(*in.senderId, true);
    if (m_callbacks)
        m_callbacks->Closed(*in.senderId);
    return true;
}

bool CHVp2p::OnAckCloseP2PWithUser(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (!ReadClosePacket(in))
        return false;
    ForgetPeer(*in.senderId);
    if (m_callbacks)
        m_callbacks->Closed(*in.senderId);
    return true;
}

bool CHVp2p::OnChkPublicIPByTrun(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (in.from->senderIp != m_relay.ip || in.from->senderPort != m_relay.port) {
        Log().Error(hvf::FormatText("public port answer not from the relay: %s:%d", in.from->senderIp.c_str(),
                                    int(in.from->senderPort)));
        return false;
    }
    CHK_PUBLIC_IP_BY_TRUN answer;
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, in.text.data(), in.text.size(), answer))
        return false;
    P2P_DEBUG("get data port:%d\n", int(answer.port));
    std::lock_guard<std::mutex> lock(m_publicMutex);
    m_myPublicPort = answer.port;
    return true;
}

bool CHVp2p::OnTestPacket(const Incoming& in)
{
    REQ_P2P_TEST test;
    PCK_HEADER header;
    if (!HV_PACKET::ParseBody(header, in.text.data(), in.text.size(), test))
        return false;
    P2P_DEBUG("call %s, %d, %s\n", "HV::P2P::CHVp2p::OnTestPacket", int(test.value), test.text.c_str());
    return true;
}

// ---- threads ----

void CHVp2p::PopUdpDataBlock()
{
    while (!m_stop) {
        const auto block = m_udpQueue.Pop(kWorkerWait);
        if (!block)
            continue;
        // The STUN server is told apart by its address and port, so a relay on the same host works.
        if (block->senderIp == m_stun.ip && block->senderPort == m_stun.port)
            OnStunIp(*block);
        else
            ProcessData(block.get(), nullptr, block->data);
    }
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::PopUdpDataBlock");
}

void CHVp2p::PopTcpDataBlock()
{
    while (!m_stop) {
        const auto block = m_tcpQueue.Pop(kWorkerWait);
        if (!block)
            continue;
        P2P_DEBUG("pop tcp data block");
        ProcessData(nullptr, &block->fromId, block->text);
    }
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::PopTcpDataBlock");
}

void CHVp2p::PopUdpUserData()
{
    while (!m_stop) {
        const auto data = m_userQueue.Pop(kDeliveryWait);
        if (data && m_callbacks)
            m_callbacks->PacketReceived(*data);
    }
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::PopUdpUserData");
}

void CHVp2p::KeepUdpHole()
{
    do {
        SendTurnDummy();
        SendChkPublicIPByTrun();
        std::vector<P2PUserMgr::Record> peers;
        m_users.GetUserList(peers);
        for (const auto& peer : peers)
            if (const P2PAddress* candidate = peer->Candidate(peer->LinkedType()))
                SendDummy(*candidate);
    } while (!StopWait(kKeepAliveRound));
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::KeepUdpHole");
}

void CHVp2p::P2PStartCheckThread(std::string payload, P2PID peer)
{
    P2PUserMgr::Record record = m_users.GetUserP2pInfo(peer.userId);
    for (int round = 0; round < kStartRounds; ++round) {
        if (record && record->Accepted() && record->LinkedType() != P2PInfo::kNone)
            break;
        if (StopWait(kStartRound))
            return;  // Finalize: the payload is dropped without a callback
        record = m_users.GetUserP2pInfo(peer.userId);
    }
    if (record && record->Accepted() && record->LinkedType() != P2PInfo::kNone) {
        SendUserPacket(payload.data(), unsigned(payload.size()), *record);
        return;
    }
    Log().Error(hvf::FormatText("p2p start error remoteid(%s)", peer.userId.c_str()));
    if (m_callbacks)
        m_callbacks->ConnectFail(peer);
}

} // namespace P2P
} // namespace HV
