#include "chvp2p.h"

#include "hvpacket.h"
#include "logger.h"
#include "packets.h"
#include "threadmark.h"
#include "usercallbackmgr.h"

#include "platform/hostaddress/hostaddress.h"

#include <cstring>
#include <random>

namespace HV {
namespace P2P {

namespace {

constexpr std::chrono::milliseconds kCheckGap(10);
constexpr std::chrono::milliseconds kStartTimeOut(5000);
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

#define P2P_DEBUG(...) HVF_DEBUG(m_trace, __VA_ARGS__)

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
    m_callbacks = std::make_unique<UserCallbackMgr>(handler, this);
    m_myId = m_config.entries[0].name;
    m_myPaddedId = PCK_HEADER::PaddedSender(m_myId);
    RegisterPacketHandlers();
    {
        std::lock_guard<std::mutex> lock(m_publicMutex);
        m_myPublicIp.clear();
        m_myPublicPort = 0;
    }

    std::string error;
    m_udp = UdpNet::Open(
        m_config.entries[0].port,
        [this](const UdpNet::Datagram* batch, size_t count) { OnDatagrams(batch, count); }, error);
    if (!m_udp) {
        Log().Error(hvf::FormatText("udp socket error: %s", error.c_str()));
        TearDown();
        return P2P_RESULT_SOCKET;
    }
    // Port 0 asks for any free port; the peers must be told the one the socket got.
    m_bindPort = m_udp->BoundPort();
    m_send.Configure(m_udp.get(), m_myId, m_sysMsg);

    m_stun = {m_udp->Resolve(m_config.entries[1].name, m_config.entries[1].port), m_config.entries[1].port};
    m_relay = {m_udp->Resolve(m_config.entries[2].name, m_config.entries[2].port), m_config.entries[2].port};
    UdpNet::Endpoint stun, relay;
    if (!UdpNet::ToEndpoint(m_stun.ip, m_stun.port, stun) || !UdpNet::ToEndpoint(m_relay.ip, m_relay.port, relay)) {
        Log().Error("server address error");
        TearDown();
        return P2P_RESULT_SERVER_ADDRESS;
    }
    // Nothing arrives before the first request goes out, so the gate learns the servers in time.
    m_gate.Configure(stun, relay, m_myPaddedId);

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
    StartThread(m_workers, &CHVp2p::RunSessions);
    P2P_DEBUG("init done. id(%s), local_ip(%s), bind_port(%d)", m_myId.c_str(), m_myLocalIp.c_str(), int(m_bindPort));
    m_running = true;
    return 0;
}

void CHVp2p::StartThread(std::vector<std::thread>& group, void (CHVp2p::*body)())
{
    group.emplace_back([this, body] {
        ThreadMark::Set(this);
        (this->*body)();
    });
}

bool CHVp2p::Deinit()
{
    // A host may end the library from inside a callback, on a thread of this engine: when
    // another stop is already under way, that one finishes the work and this thread only ends.
    std::unique_lock<std::mutex> life(m_lifeMutex, std::defer_lock);
    if (!ThreadMark::IsOwnedBy(this))
        life.lock();
    else if (!life.try_lock()) {
        ThreadMark::Release();
        return true;
    }
    if (!m_running)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    CloseAllP2PSession();
    TearDown();
    return true;
}

// Stops everything Init started, in the order that lets each part finish its work: the loops
// first, then the host's callbacks still waiting (which may still use the socket), then the
// socket. The calling thread, when it is one of the engine's, is let go instead of joined.
void CHVp2p::TearDown()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    m_sessionSignal.notify_all();
    for (auto& worker : m_workers) {
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();
            ThreadMark::Release();
        } else if (worker.joinable()) {
            worker.join();
        }
    }
    m_workers.clear();
    if (m_callbacks)
        m_callbacks->Finish();
    std::unique_lock<std::shared_mutex> alone(m_teardown);
    m_running = false;
    m_send.Clear();
    if (m_udp)
        m_udp->Stop();
    m_udp.reset();
    m_callbacks.reset();
    // A new start begins with no peers and nothing queued from this run.
    m_users.Clear();
    m_pending.Clear();
    m_bursts.Clear();
    {
        std::lock_guard<std::mutex> lock(m_nonceMutex);
        m_ownNonces.clear();
    }
    while (m_udpQueue.Pop(std::chrono::milliseconds(0))) {}
    while (m_tcpQueue.Pop(std::chrono::milliseconds(0))) {}
    while (m_userQueue.Pop(std::chrono::milliseconds(0))) {}
    while (m_spareUserData.Pop(std::chrono::milliseconds(0))) {}
    m_spares.clear();
    Log().Close();
}

bool CHVp2p::StopWait(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    return m_stopSignal.wait_for(lock, wait, [this] { return m_stop.load(); });
}

void CHVp2p::WakeSessions()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_sessionWake = true;
    }
    m_sessionSignal.notify_one();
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
    m_bursts.Cancel(peerId);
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
    const char* const bytes = static_cast<const char*>(data);
    if (record && record->Accepted()) {
        const int type = record->LinkedType();
        if (type == P2PInfo::kNone) {
            Log().Error("p2p info error");
            return P2P_RESULT_NOT_LINKED;
        }
        if (size > MaxPayload(type))
            return P2P_RESULT_PAYLOAD_TOO_LARGE;
        // Payloads still waiting for this link go first.
        bool waiting = false;
        const auto added = m_pending.AddIfWaiting(*peer, bytes, size, waiting);
        if (!waiting) {
            m_send.SendUserPacket(data, size, *record);
            return 0;
        }
        WakeSessions();
        return added == PendingStarts::Added::Full ? P2P_RESULT_QUEUE_FULL : 0;
    }
    // The link is not known yet: the payload must fit whichever link the checks select.
    if (size > MaxPayload(P2PInfo::kRelay))
        return P2P_RESULT_PAYLOAD_TOO_LARGE;
    switch (m_pending.Add(*peer, std::string(bytes, size), PendingStarts::Clock::now() + kStartTimeOut)) {
    case PendingStarts::Added::Full:
        return P2P_RESULT_QUEUE_FULL;
    case PendingStarts::Added::Queued:
        return 0;
    case PendingStarts::Added::NewAttempt:
        break;
    }
    // One start text per attempt, however often the host sends meanwhile.
    SendStartPacket(peer->userId, false);
    WakeSessions();
    return 0;
}

bool CHVp2p::AcceptP2PSessionWithUser(const P2PID* peer)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || !peer)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    // Accepted before the answer leaves: the peer may link and send at once.
    m_users.SetP2pAccept(peer->userId);
    SendStartPacket(peer->userId, true);
    WakeSessions();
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
    if (!m_tcpQueue.TryPush(std::move(block), size))
        Log().Error("system message queue full: message dropped");
    return true;
}

bool CHVp2p::TryPopUserData(unsigned* size, std::int32_t)
{
    return m_userQueue.TryPopUserData(size);
}

int CHVp2p::ReadP2PPacket(void* buffer, unsigned capacity, unsigned* size, P2PID* from, std::int32_t)
{
    return m_userQueue.ReadP2PPacket(buffer, capacity, size, from, kDeliveryWait);
}

CHVp2p::ReceiveStats CHVp2p::ReceiveStatistics() const
{
    ReceiveStats stats;
    stats.dropped = m_drops.Total();
    stats.peakQueuedDatagrams = m_udpQueue.PeakSize() + m_userQueue.PeakSize();
    stats.peakQueuedBytes = m_udpQueue.PeakBytes() + m_userQueue.PeakBytes();
    return stats;
}

// ---- sending ----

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
    m_send.SendMsgUseSysMsgFunc(remoteId, packet);
}

void CHVp2p::SendClosePacket(const std::string& remoteId, bool ack)
{
    REQ_P2P_CLOSE_USER request;
    ACK_P2P_CLOSE_USER acknowledgement;
    REQ_P2P_CLOSE_USER& packet = ack ? acknowledgement : request;
    packet.user_id = m_myId;
    m_send.SendMsgUseSysMsgFunc(remoteId, packet);
}

void CHVp2p::CheckIce(const std::string& remoteId)
{
    HVF_TRACE_ENTRY(m_trace);
    const auto record = m_users.GetUserP2pInfo(remoteId);
    if (!record) {
        Log().Error(hvf::FormatText("nullptr p2p_user_info remote_id(%s)", remoteId.c_str()));
        return;
    }
    for (int i = 0; i < PacketSender::kBurstChecks; ++i) {
        m_send.SendCheck(*record, i);
        if (StopWait(kCheckGap))
            return;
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
    m_send.Send4Turn(dummy, pub, m_relay);
    return 0;
}

void CHVp2p::SendChkPublicIPByTrun()
{
    CHK_PUBLIC_IP_BY_TRUN query;
    query.port = m_relay.port;
    m_send.SendMsgUseUdpNet(m_relay.ip, m_relay.port, query);
}

// ---- receiving ----

// On the receive thread, for every batch the socket brought in: what the gate lets through goes to
// the host's queue or the workers' within their budgets.
void CHVp2p::OnDatagrams(const UdpNet::Datagram* batch, size_t count)
{
    std::vector<std::pair<std::unique_ptr<UDP_USER_DATA>, size_t>> userData;
    std::vector<std::pair<std::unique_ptr<UDPDataBlock>, size_t>> blocks;
    if (m_spares.empty())
        m_spareUserData.PopAll(std::chrono::milliseconds(0), m_spares);
    m_gate.Sort(batch, count, m_spares, userData, blocks, m_drops);
    for (size_t refused = userData.size() - m_userQueue.TryPushBatch(userData); refused > 0; --refused)
        m_drops.Drop("user data queue full");
    for (size_t refused = blocks.size() - m_udpQueue.TryPushBatch(blocks); refused > 0; --refused)
        m_drops.Drop("receive queue full");
}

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
    // A start with another nonce than the stored one is a new session of that peer (it
    // restarted): the old record, whose checks and data it no longer sends, is replaced.
    const auto stored = m_users.GetUserP2pInfo(*in.senderId);
    if (!stored || stored->peer_nonce != packet.nonce) {
        P2P_DEBUG("set user p2pinfo");
        m_users.ReplaceUserP2pInfo(
            *in.senderId, std::make_shared<P2PInfo>(*in.senderId, P2PAddress{packet.local_ip, packet.local_port},
                                                    P2PAddress{packet.public_ip, packet.public_port},
                                                    P2PAddress{packet.turn_ip, packet.turn_port}, packet.nonce,
                                                    accepted, OwnNonce(*in.senderId)));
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
    // The peer accepted the start this side asked for, also when its own request came first.
    m_users.SetP2pAccept(*in.senderId);
    // The burst runs on the session thread, so it holds up no other system message (a close
    // right after the link, say) and takes no thread of its own.
    m_bursts.Start(*in.senderId);
    WakeSessions();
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
    if (!HV_PACKET::GetHeaderAndBody(turn, check, in.text.data(), in.text.size(), header)) {
        m_drops.Drop("check body error");
        return false;
    }
    const auto record = m_users.GetUserP2pInfo(check.user_id);
    if (!record) {
        m_drops.Drop("check of no peer");
        return false;
    }
    if (check.nonce != record->peer_nonce) {
        m_drops.Drop("check of another session");
        return false;
    }
    const int before = record->LinkedType();
    const int matched = record->SetLinkedIP(in.from->senderIp, m_trace);
    if (record->LinkedType() < before && record->Accepted()) {
        // A better link: one check straight back lets the peer select it now instead of at its
        // next check, and whatever waits for the link goes out at once.
        m_send.SendCheckTo(*record, matched);
        WakeSessions();
    }
    return true;
}

bool CHVp2p::OnUdpUserPacket(const Incoming&)
{
    // User data of a live session goes from the receive gate to the host directly; a packet 5
    // that reaches a worker did not pass the gate.
    m_drops.Drop("user data of no session");
    return false;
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
    // A close from a user without a session changes nothing and is not answered.
    if (!m_users.GetUserP2pInfo(*in.senderId))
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
    if (!ReadClosePacket(in) || !m_users.GetUserP2pInfo(*in.senderId))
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
        m_drops.Drop("public port answer not from the relay");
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
        if (block->fromStun)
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
        // The host ended the library inside its system-message function: this engine is gone.
        if (ThreadMark::Released())
            return;
    }
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::PopTcpDataBlock");
}

void CHVp2p::PopUdpUserData()
{
    std::deque<std::unique_ptr<UDP_USER_DATA>> batch;
    std::vector<std::pair<std::unique_ptr<UDP_USER_DATA>, size_t>> used;
    while (!m_stop) {
        m_userQueue.PopAll(kDeliveryWait, batch);
        while (!batch.empty() && !m_stop) {
            auto data = std::move(batch.front());
            batch.pop_front();
            if (m_callbacks)
                m_callbacks->PacketReceived(*data);
            // The host ended the library inside the callback: nothing of it may be touched.
            if (ThreadMark::Released())
                return;
            used.emplace_back(std::move(data), 0);
        }
        // Delivered records go back to the receive thread, which fills them again instead of
        // allocating (and freeing across threads) for every payload; those beyond the spares'
        // bound are freed with the batch.
        m_spareUserData.TryPushBatch(used);
        used.clear();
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
                m_send.SendDummy(*candidate);
    } while (!StopWait(kKeepAliveRound));
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::KeepUdpHole");
}

void CHVp2p::RunSessions()
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    while (!m_stop) {
        m_sessionWake = false;
        lock.unlock();
        const auto next = SessionRound();
        lock.lock();
        m_sessionSignal.wait_until(lock, next, [this] { return m_stop || m_sessionWake; });
    }
}

// One round of the session thread: sends the checks that are due, hands the payloads of starts
// that linked to the socket, fails the starts whose time ran out; returns when it is due next.
PendingStarts::Clock::time_point CHVp2p::SessionRound()
{
    const auto now = PendingStarts::Clock::now();
    auto next = now + kKeepAliveRound;
    const auto due = m_bursts.TakeDue(now, next);
    for (const auto& check : due)
        if (const auto record = m_users.GetUserP2pInfo(check.first))
            m_send.SendCheck(*record, check.second);

    std::vector<PendingStarts::Attempt> linked, expired;
    m_pending.Take(
        [this](const std::string& userId) {
            const auto record = m_users.GetUserP2pInfo(userId);
            return record && record->Accepted() && record->LinkedType() != P2PInfo::kNone;
        },
        now, linked, expired);
    for (const auto& attempt : linked)
        if (const auto record = m_users.GetUserP2pInfo(attempt.peer.userId))
            for (const auto& payload : attempt.payloads)
                m_send.SendUserPacket(payload.data(), unsigned(payload.size()), *record);
    for (const auto& attempt : expired) {
        Log().Error(hvf::FormatText("p2p start error remoteid(%s)", attempt.peer.userId.c_str()));
        if (m_callbacks)
            m_callbacks->ConnectFail(attempt.peer);
    }
    return std::min(next, m_pending.NextDeadline());
}

} // namespace P2P
} // namespace HV
