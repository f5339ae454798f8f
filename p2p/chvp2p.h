#pragma once

// The session engine behind one facade: its socket, threads, peers and queues.

#include "addressdiscovery.h"
#include "checkbursts.h"
#include "closewaits.h"
#include "datablocks.h"
#include "datagramgate.h"
#include "droplog.h"
#include "p2pusermgr.h"
#include "packetsender.h"
#include "p2ptypes.h"
#include "pendingstarts.h"
#include "queue.h"
#include "stunmessage.h"
#include "udpnet.h"
#include "userdataqueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace HV {
namespace P2P {

class IProtocolMethod;
class UserCallbackMgr;

class CHVp2p
{
public:
    // What follows the 44-character header of a user-data datagram before the payload.
    static constexpr size_t kNonceSize = P2PUserMgr::kNonceSize;
    // Payloads that wait for one peer's link; a send beyond that fails at once.
    static constexpr size_t kPendingPayloads = 64;
    // The receive budget of one engine: datagrams for the workers, received user data waiting
    // for the host, and system messages, in elements and in bytes.
    static constexpr size_t kWorkerDatagrams = 1024, kWorkerBytes = 512 * 1024;
    static constexpr size_t kUserDatagrams = 4096, kUserBytes = 2 * 1024 * 1024;
    static constexpr size_t kSystemMessages = 256, kSystemBytes = 1024 * 1024;
    static constexpr size_t kQueuedDatagrams = kWorkerDatagrams + kUserDatagrams;
    static constexpr size_t kQueuedBytes = kWorkerBytes + kUserBytes;

    // How long a start waits for its link (and an accepted session has to link), how often the
    // keep-alive round runs, and how long a linked peer may stay silent before its session ends.
    // Taken by the next Init.
    struct Timing
    {
        std::chrono::milliseconds startTimeOut{5000};
        std::chrono::milliseconds keepAliveRound{10000};
        std::chrono::milliseconds keepAliveTimeOut{30000};
    };

    struct ReceiveStats
    {
        std::uint64_t dropped = 0;           // datagrams refused, counted since the start of the process
        size_t peakQueuedDatagrams = 0;      // the most queued at once (workers and user data)
        size_t peakQueuedBytes = 0;
    };

    CHVp2p();
    virtual ~CHVp2p();
    CHVp2p(const CHVp2p&) = delete;
    CHVp2p& operator=(const CHVp2p&) = delete;

    virtual int Init(const P2PConfig* config, SysMsgFunc sysMsg, CallBackHandler* handler);
    virtual bool Deinit();
    virtual int SendP2PPacket(const P2PID* peer, const void* data, unsigned size, EP2PSend mode, std::int32_t extra);
    virtual bool AcceptP2PSessionWithUser(const P2PID* peer);
    virtual bool CloseP2PSessionWithUser(const P2PID* peer);
    virtual bool GetP2PSessionState(const P2PID* peer, P2PSessionState* state);
    virtual bool AllowP2PPacketRelay(bool allow);
    // Ignored while the engine runs.
    void SetTiming(const Timing& timing);

    bool PushTcpDataBlock(const std::string& fromId, const char* text, unsigned size);
    // Whether a received payload waits, and its length; takes nothing.
    bool TryPopUserData(unsigned* size, std::int32_t);
    // Takes the waiting payload into buffer: 0; 9 when it does not fit (it stays queued); -1
    // when none arrived within 10 ms. The delivery thread takes from the same queue.
    int ReadP2PPacket(void* buffer, unsigned capacity, unsigned* size, P2PID* from, std::int32_t);
    ReceiveStats ReceiveStatistics() const;

    // The largest payload one datagram carries over a link of that type (relayed needs more header).
    static unsigned MaxPayload(int linkType);

    // What the engine has learnt of itself; for hosts' diagnostics and tests.
    std::uint16_t BoundPort() const { return m_bindPort; }
    std::string LocalIp() const { return m_myLocalIp; }
    P2PAddress PublicAddress() const;

private:
    struct Incoming
    {
        const UDPDataBlock* from;      // datagrams
        const std::string* senderId;   // system messages: the id the host's messenger vouched for
        std::uint16_t packetId;
        const std::string& text;
    };
    using Handler = bool (CHVp2p::*)(const Incoming&);

    void RegisterPacketHandlers();
    void TearDown();
    bool StopWait(std::chrono::milliseconds wait);
    void WakeSessions();
    // Everything of the peer's session on this side: its record and nonce, its start, its checks.
    void EndSession(const std::string& peerId);

    // Sending. Signalling is composed here and handed to the host by the caller, with no lock held.
    PacketSender::SystemMessage StartMessage(const std::string& remoteId, const std::string& nonce,
                                             const std::string* answeredNonce);
    PacketSender::SystemMessage CloseMessage(const std::string& remoteId, bool ack);
    void CloseAllP2PSession();

    // Receiving.
    void OnDatagrams(const UdpNet::Datagram* batch, size_t count);
    void ProcessData(const UDPDataBlock* from, const std::string* senderId, const std::string& text);
    bool OnReqP2PStart(const Incoming& in);
    bool OnAckP2PStart(const Incoming& in);
    bool OnUdpDummy(const Incoming& in);
    bool OnUdpUserPacket(const Incoming& in);
    bool OnUdpIceCheck(const Incoming& in);
    bool OnReqCloseP2PWithUser(const Incoming& in);
    bool OnAckCloseP2PWithUser(const Incoming& in);
    bool OnChkPublicIPByTrun(const Incoming& in);
    bool OnTestPacket(const Incoming& in);

    // Threads.
    void PopUdpDataBlock();
    void PopTcpDataBlock();
    void PopUdpUserData();
    void KeepUdpHole();
    // Waits for the links of the starts and sends the check bursts, woken by every event.
    void RunSessions();
    PendingStarts::Clock::time_point SessionRound();
    void Drain(PendingStarts::Attempt& attempt);
    void FailStart(const PendingStarts::Attempt& attempt, std::vector<PacketSender::SystemMessage>& messages);
    void EndStaleSessions(PendingStarts::Clock::time_point now, std::vector<PacketSender::SystemMessage>& messages);
    void StartThread(std::vector<std::thread>& group, void (CHVp2p::*body)());

    std::mutex m_lifeMutex;           // guards the start and the stop's state; never held over a host call
    std::condition_variable m_lifeChanged;
    bool m_stopping = false;
    std::thread::id m_stopper;
    // Host calls share it while they use the socket, never while they call the host; the final
    // teardown takes it alone.
    std::shared_mutex m_teardown;
    std::atomic<bool> m_running{false};
    // Set at the first instant of a stop: no new session is started, accepted or answered.
    std::atomic<bool> m_closing{false};
    Timing m_timing;
    std::atomic<bool> m_trace{false};
    bool m_relayAllowed = true;
    std::string m_myId;
    std::string m_myLocalIp;
    std::uint16_t m_bindPort = 0;
    AddressDiscovery m_addresses{m_trace};
    std::unique_ptr<UdpNet> m_udp;
    SysMsgFunc m_sysMsg = nullptr;
    std::string m_myPaddedId;
    std::atomic<bool> m_stop{true};
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    std::condition_variable m_sessionSignal;
    bool m_sessionWake = false;
    std::vector<std::thread> m_workers;
    PendingStarts m_pending{kPendingPayloads};
    CloseWaits m_closes;
    PendingStarts::Clock::time_point m_nextScan{};
    CheckBursts m_bursts{PacketSender::kBurstChecks, std::chrono::milliseconds(10)};
    PacketSender m_send{m_trace};

    std::map<std::uint16_t, Handler> m_handlers;
    P2PConfig m_config;
    P2PUserMgr m_users;
    std::unique_ptr<UserCallbackMgr> m_callbacks;
    DatagramGate m_gate{m_users, kNonceSize};
    DropLog m_drops;
    hvf::Queue<UDPDataBlock> m_udpQueue{kWorkerDatagrams, kWorkerBytes};
    hvf::Queue<TCPDataBlock> m_tcpQueue{kSystemMessages, kSystemBytes};
    UserDataQueue m_userQueue{kUserDatagrams, kUserBytes};
    // Delivered payload records on their way back to the receive thread, and the ones it holds.
    hvf::Queue<UDP_USER_DATA> m_spareUserData{256, 0};
    std::deque<std::unique_ptr<UDP_USER_DATA>> m_spares;
};

} // namespace P2P
} // namespace HV
