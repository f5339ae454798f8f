#include "chvp2p.h"

#include "hvpacket.h"
#include "logger.h"
#include "packets.h"
#include "signallingpackets.h"
#include "threadmark.h"
#include "usercallbackmgr.h"

#include "platform/hostaddress/hostaddress.h"

#include <cstring>

namespace HV {
namespace P2P {

namespace {

constexpr std::chrono::milliseconds kWorkerWait(100);
constexpr std::chrono::milliseconds kDeliveryWait(10);
// How often the session thread looks for sessions that did not link or went silent.
constexpr std::chrono::milliseconds kStaleScan(100);
// How long a stop waits for the peers' answers to its closes.
constexpr std::chrono::milliseconds kCloseAnswers(1000);

hvf::Logger& Log()
{
    return hvf::Logger::GetInstance();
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
    return m_addresses.Public();
}

// ---- start-up and shutdown ----

int CHVp2p::Init(const P2PConfig* config, SysMsgFunc sysMsg, CallBackHandler* handler)
{
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (!config || m_running || m_stopping)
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

    const P2PAddress stunAddress{m_udp->Resolve(m_config.entries[1].name, m_config.entries[1].port),
                                 m_config.entries[1].port};
    const P2PAddress relayAddress{m_udp->Resolve(m_config.entries[2].name, m_config.entries[2].port),
                                  m_config.entries[2].port};
    m_addresses.Configure(stunAddress, relayAddress);
    UdpNet::Endpoint stun, relay;
    if (!UdpNet::ToEndpoint(stunAddress.ip, stunAddress.port, stun)
        || !UdpNet::ToEndpoint(relayAddress.ip, relayAddress.port, relay)) {
        Log().Error("server address error");
        TearDown();
        return P2P_RESULT_SERVER_ADDRESS;
    }
    // Nothing arrives before the first request goes out, so the gate learns the servers in time.
    m_gate.Configure(stun, relay, m_myPaddedId);

    m_stop = false;
    m_closing = false;
    m_pending.Open();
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

    m_addresses.SendStunRequest(*m_udp);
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

void CHVp2p::SetTiming(const Timing& timing)
{
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (!m_running)
        m_timing = timing;
}

bool CHVp2p::Deinit()
{
    {
        std::unique_lock<std::mutex> life(m_lifeMutex);
        if (m_stopping) {
            // Called again from inside a host function that this stop itself called: it goes on.
            if (m_stopper == std::this_thread::get_id())
                return true;
            // On another of the engine's threads (a host that ends the library inside a
            // callback): the stop under way finishes the work and this thread only ends.
            if (ThreadMark::IsOwnedBy(this)) {
                ThreadMark::Release();
                return true;
            }
            m_lifeChanged.wait(life, [this] { return !m_stopping; });
            return true;
        }
        if (!m_running)
            return true;
        m_stopping = true;
        m_stopper = std::this_thread::get_id();
        m_closing = true;
        if (m_callbacks)
            m_callbacks->RefuseRequests();
    }
    HVF_TRACE_ENTRY(m_trace);
    CloseAllP2PSession();
    TearDown();
    {
        std::lock_guard<std::mutex> life(m_lifeMutex);
        m_stopping = false;
        m_stopper = std::thread::id();
    }
    m_lifeChanged.notify_all();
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
    m_pending.Abort();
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
    m_closes.Clear();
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

// Every session ends here: starts still waiting end without a callback (their payloads are
// dropped), and every peer is asked to close; their answers are awaited for a second.
void CHVp2p::CloseAllP2PSession()
{
    m_pending.Clear();
    m_bursts.Clear();
    std::vector<P2PUserMgr::Record> peers;
    m_users.GetUserList(peers);
    if (peers.empty() && m_closes.Empty()) {
        P2P_DEBUG("p2p_info_list is empty");
        return;
    }
    const auto deadline = CloseWaits::Clock::now() + m_timing.keepAliveTimeOut;
    std::vector<PacketSender::SystemMessage> closes;
    for (const auto& peer : peers) {
        P2P_DEBUG("req session close: id(%s)", peer->user_id.c_str());
        m_users.RleaseUser(peer->user_id);
        m_closes.Await(peer->user_id, deadline);
        closes.push_back(CloseMessage(peer->user_id, false));
    }
    for (const auto& close : closes)
        close.Deliver();
    for (const auto& silent : m_closes.WaitAnswered(kCloseAnswers))
        Log().Error(hvf::FormatText("session close error: id(%s)", silent.c_str()));
}

void CHVp2p::EndSession(const std::string& peerId)
{
    m_pending.Cancel(peerId);
    m_bursts.Cancel(peerId);
    m_users.RleaseUser(peerId);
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

// No host operation holds a lock of the engine while it calls the host's function: that call is
// the last thing it does, so a host may call the library, or end it, from inside its function.
int CHVp2p::SendP2PPacket(const P2PID* peer, const void* data, unsigned size, EP2PSend, std::int32_t)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || m_stop || m_closing || !peer || (!data && size > 0))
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
        // The payloads that waited for this link go first: this one waits until they are out.
        if (m_pending.Waiting(peer->userId)) {
            WakeSessions();
            if (!m_pending.WaitDrained(peer->userId, PendingStarts::Clock::now() + m_timing.startTimeOut))
                return m_stop ? P2P_RESULT_BAD_ARGUMENT : P2P_RESULT_QUEUE_FULL;
        }
        m_send.SendUserPacket(data, size, *record);
        return 0;
    }
    // The link is not known yet: the payload must fit whichever link the checks select.
    if (size > MaxPayload(P2PInfo::kRelay))
        return P2P_RESULT_PAYLOAD_TOO_LARGE;
    switch (m_pending.Add(*peer, std::string(bytes, size), PendingStarts::Clock::now() + m_timing.startTimeOut)) {
    case PendingStarts::Added::Full:
        return P2P_RESULT_QUEUE_FULL;
    case PendingStarts::Added::Queued:
        return 0;
    case PendingStarts::Added::NewAttempt:
        break;
    }
    WakeSessions();
    // One start text per attempt, however often the host sends meanwhile.
    const auto start = StartMessage(peer->userId, m_users.OwnNonce(peer->userId), nullptr);
    shared.unlock();
    start.Deliver();
    return 0;
}

bool CHVp2p::AcceptP2PSessionWithUser(const P2PID* peer)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || m_closing || !peer)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    const auto record = m_users.GetUserP2pInfo(peer->userId);
    if (!record) {
        // Nothing to answer: the peer asked for no session, or closed it meanwhile.
        Log().Error(hvf::FormatText("not found p2p_user : %s", peer->userId.c_str()));
        return true;
    }
    // Accepted before the answer leaves: the peer may link and send at once.
    record->SetAccepted();
    // The checks are paced by the session thread's timer: this call returns at once, so that many
    // sessions accepted together do not hold the host's threads.
    m_bursts.Start(peer->userId);
    WakeSessions();
    const auto answer = StartMessage(peer->userId, record->own_nonce, &record->peer_nonce);
    shared.unlock();
    answer.Deliver();
    return true;
}

bool CHVp2p::CloseP2PSessionWithUser(const P2PID* peer)
{
    std::shared_lock<std::shared_mutex> shared(m_teardown);
    if (!m_running || !peer)
        return true;
    HVF_TRACE_ENTRY(m_trace);
    // The session ends on this side at once, so that a send after the close starts a new one
    // (with a new nonce, which a late answer of the old one does not carry); the host is told
    // when the peer answers.
    EndSession(peer->userId);
    m_closes.Await(peer->userId, CloseWaits::Clock::now() + m_timing.keepAliveTimeOut);
    const auto close = CloseMessage(peer->userId, false);
    shared.unlock();
    close.Deliver();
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

PacketSender::SystemMessage CHVp2p::StartMessage(const std::string& remoteId, const std::string& nonce,
                                                 const std::string* answeredNonce)
{
    const SignallingPackets::Self self{m_myId, {m_myLocalIp, m_bindPort}, PublicAddress(), m_addresses.Relay()};
    REQ_P2P_START request;
    ACK_P2P_START acknowledgement;
    SignallingPackets::WriteStart(self, nonce, answeredNonce, request, acknowledgement);
    return m_send.ComposeSystemMessage(remoteId,
                                       answeredNonce ? static_cast<const REQ_P2P_START&>(acknowledgement) : request);
}

PacketSender::SystemMessage CHVp2p::CloseMessage(const std::string& remoteId, bool ack)
{
    REQ_P2P_CLOSE_USER request;
    ACK_P2P_CLOSE_USER acknowledgement;
    REQ_P2P_CLOSE_USER& packet = ack ? acknowledgement : request;
    packet.user_id = m_myId;
    return m_send.ComposeSystemMessage(remoteId, packet);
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

bool CHVp2p::OnReqP2PStart(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    // An ending engine starts nothing new: the peer's start fails after its time-out.
    if (m_closing)
        return false;
    REQ_P2P_START packet;
    if (!SignallingPackets::ReadStart(in.text, *in.senderId, packet))
        return false;
    // A start with another nonce than the stored one is a new session of that peer (it
    // restarted): the old record, whose checks and data it no longer sends, is replaced.
    const auto record = m_users.StoreRequest(*in.senderId, packet.nonce, SignallingPackets::RecordOf(packet, false, m_trace));
    if (record->Accepted())
        return true;
    P2P_DEBUG("remote_id check : %s, %s", in.senderId->c_str(), record->user_id.c_str());
    if (m_callbacks)
        m_callbacks->SessionRequest(*in.senderId);
    return true;
}

bool CHVp2p::OnAckP2PStart(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (m_closing)
        return false;
    ACK_P2P_START packet;
    if (!SignallingPackets::ReadStart(in.text, *in.senderId, packet))
        return false;
    // The peer accepted the start this side asked for, also when its own request came first; an
    // answer to a start this side has since closed or given up makes nothing (its record could
    // never link: the peer's side of it is gone).
    if (!m_users.StoreAcknowledgement(*in.senderId, packet.nonce, packet.answered_nonce, SignallingPackets::RecordOf(packet, true, m_trace))) {
        Log().Error(hvf::FormatText("acknowledgement of no session: id(%s)", in.senderId->c_str()));
        return false;
    }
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
    record->Heard(P2PInfo::Clock::now());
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

bool CHVp2p::OnReqCloseP2PWithUser(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    if (!SignallingPackets::ReadClose(in.text, *in.senderId))
        return false;
    const bool known = m_users.GetUserP2pInfo(*in.senderId) != nullptr;
    // Both sides may close at once: a close that crosses this side's own is its answer.
    const bool crossed = m_closes.Take(*in.senderId);
    // A close from a user without a session changes nothing and is not answered.
    if (!known && !crossed)
        return false;
    EndSession(*in.senderId);
    if (m_callbacks)
        m_callbacks->Closed(*in.senderId);
    CloseMessage(*in.senderId, true).Deliver();
    return true;
}

bool CHVp2p::OnAckCloseP2PWithUser(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    // Only the answer to a close this side asked for counts: a late one never ends a new session.
    if (!SignallingPackets::ReadClose(in.text, *in.senderId) || !m_closes.Take(*in.senderId))
        return false;
    if (m_callbacks)
        m_callbacks->Closed(*in.senderId);
    return true;
}

bool CHVp2p::OnChkPublicIPByTrun(const Incoming& in)
{
    HVF_TRACE_ENTRY(m_trace);
    return m_addresses.OnPortAnswer(*in.from, in.text, m_drops);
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
            m_addresses.OnStunAnswer(*block);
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
        m_addresses.KeepRelayMapping(m_send);
        std::vector<P2PUserMgr::Record> peers;
        m_users.GetUserList(peers);
        for (const auto& peer : peers) {
            const int type = peer->LinkedType();
            const P2PAddress* candidate = peer->Candidate(type);
            if (!candidate)
                continue;
            m_send.SendDummy(*candidate);
            // One check of the session over its link: the peer hears this side alive while no data
            // flows (a relay-linked peer never sees the dummy, which goes to the relay itself).
            if (peer->Accepted())
                m_send.SendCheckTo(*peer, type);
        }
    } while (!StopWait(m_timing.keepAliveRound));
    P2P_DEBUG("exit %s", "HV::P2P::CHVp2p::KeepUdpHole");
}

void CHVp2p::RunSessions()
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    while (!m_stop) {
        m_sessionWake = false;
        lock.unlock();
        const auto next = SessionRound();
        // The host ended the library inside its function, on this thread: nothing of it may be touched.
        if (ThreadMark::Released())
            return;
        lock.lock();
        m_sessionSignal.wait_until(lock, next, [this] { return m_stop || m_sessionWake; });
    }
}

// One round of the session thread: sends the checks that are due, hands the payloads of starts
// that linked to the socket, fails the starts whose time ran out, ends the sessions that did not
// link or went silent; returns when it is due next.
PendingStarts::Clock::time_point CHVp2p::SessionRound()
{
    const auto now = PendingStarts::Clock::now();
    auto next = now + m_timing.keepAliveRound;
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
    for (auto& attempt : linked)
        Drain(attempt);
    std::vector<PacketSender::SystemMessage> closes;
    for (const auto& attempt : expired)
        FailStart(attempt, closes);
    if (m_users.Empty() && m_closes.Empty()) {
        m_nextScan = now;
    } else if (now >= m_nextScan) {
        EndStaleSessions(now, closes);
        m_nextScan = now + kStaleScan;
    }
    if (!m_users.Empty() || !m_closes.Empty())
        next = std::min(next, m_nextScan);
    next = std::min(next, m_pending.NextDeadline());
    // Handed to the host last: it may end the library from inside its function.
    for (const auto& close : closes) {
        close.Deliver();
        if (ThreadMark::Released())
            break;
    }
    return next;
}

// Sends what waited for the link, then what was queued while that went out, until nothing is
// left; only then may the sends that wait behind it go.
void CHVp2p::Drain(PendingStarts::Attempt& attempt)
{
    const auto record = m_users.GetUserP2pInfo(attempt.peer.userId);
    std::deque<std::string> payloads = std::move(attempt.payloads);
    do {
        if (record && !m_stop)
            for (const auto& payload : payloads)
                m_send.SendUserPacket(payload.data(), unsigned(payload.size()), *record);
        payloads.clear();
    } while (m_pending.NextDrain(attempt.peer.userId, payloads));
}

// A start that did not link in time: the host is told, and its session, when nothing of the peer
// arrived since, ends on both sides, so that the next send is a new start the peer's host is asked
// about again.
void CHVp2p::FailStart(const PendingStarts::Attempt& attempt, std::vector<PacketSender::SystemMessage>& messages)
{
    const std::string& peerId = attempt.peer.userId;
    Log().Error(hvf::FormatText("p2p start error remoteid(%s)", peerId.c_str()));
    // A peer's own request that this host has not answered yet keeps its record and nonce.
    const auto record = m_users.GetUserP2pInfo(peerId);
    if (!record) {
        m_users.ForgetOwnNonce(peerId);
    } else if (record->Accepted() && record->LinkedType() == P2PInfo::kNone && !record->HeardSinceAccepted()) {
        m_bursts.Cancel(peerId);
        m_users.RleaseUser(peerId);
        messages.push_back(CloseMessage(peerId, false));
    }
    if (m_callbacks)
        m_callbacks->ConnectFail(attempt.peer);
}

void CHVp2p::EndStaleSessions(PendingStarts::Clock::time_point now, std::vector<PacketSender::SystemMessage>& messages)
{
    std::vector<P2PUserMgr::Record> unlinked, silent;
    m_users.TakeStale(now, m_timing.startTimeOut, m_timing.keepAliveTimeOut, unlinked, silent);
    m_closes.Expire(now);
    for (const auto* list : {&unlinked, &silent}) {
        for (const auto& record : *list) {
            Log().Error(hvf::FormatText(list == &unlinked ? "session did not link: id(%s)" : "session went silent: id(%s)",
                                        record->user_id.c_str()));
            m_bursts.Cancel(record->user_id);
            if (m_callbacks)
                m_callbacks->Closed(record->user_id);
            // The peer ends its side too, if it still has one.
            messages.push_back(CloseMessage(record->user_id, false));
        }
    }
}

} // namespace P2P
} // namespace HV
