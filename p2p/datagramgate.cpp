#include "datagramgate.h"

#include "packets.h"
#include "pckheader.h"
#include "pckturnheader.h"

#include <cstring>
#include <string_view>

namespace HV {
namespace P2P {

namespace {

// Four hex digits as every header field of ours is written; -1 when they are not.
int Hex4(const char* text)
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                           : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                                                    : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

DatagramGate::Result Dropped(const char* reason)
{
    DatagramGate::Result result;
    result.reason = reason;
    return result;
}

DatagramGate::Result To(DatagramGate::Verdict verdict)
{
    DatagramGate::Result result;
    result.verdict = verdict;
    return result;
}

} // namespace

void DatagramGate::Configure(UdpNet::Endpoint stun, UdpNet::Endpoint relay, const std::string& myPaddedId)
{
    m_stun = stun;
    m_relay = relay;
    m_myPaddedId = myPaddedId;
}

DatagramGate::Result DatagramGate::Check(const UdpNet::Datagram& d) const
{
    if (d.size == 0)
        return Dropped("empty datagram");
    if (d.size > UdpNet::kMaxDatagram)
        return Dropped("datagram too long");
    if (d.from == m_stun)
        return To(Verdict::Stun);
    size_t at = 0;
    if (d.size >= PCK_TURN_HEADER::kSize && std::memcmp(d.data, "8888", 4) == 0)
        at = PCK_TURN_HEADER::kSize;
    if (d.size < at + PCK_HEADER::kSize || std::memcmp(d.data + at, "7777", 4) != 0)
        return Dropped("not our header");
    const int id = Hex4(d.data + at + 4);
    const int length = Hex4(d.data + at + 8);
    const std::string_view sender(d.data + at + 12, PCK_HEADER::kSenderWidth);
    if (id < 0 || length < 0 || sender.find('\0') != std::string_view::npos)
        return Dropped("header error");
    const bool fromRelay = d.from == m_relay;
    // The relay's own answer is taken as the relay writes it; everything else must be exact.
    if (size_t(length) != d.size - at - PCK_HEADER::kSize && !(fromRelay && id == kChkPublicIpByTurn))
        return Dropped("header length is not the datagram's");
    switch (id) {
    case kUdpUserData: {
        if (size_t(length) < m_nonceSize)
            return Dropped("user data without nonce");
        const size_t nonceAt = at + PCK_HEADER::kSize;
        Result result;
        result.session = m_users.FindSession(sender, std::string_view(d.data + nonceAt, m_nonceSize), true);
        if (!result.session)
            return Dropped("user data of no session");
        result.verdict = Verdict::UserData;
        result.payloadOffset = nonceAt + m_nonceSize;
        return result;
    }
    case kUdpIceCheck:
        // Our checks end with the sender's nonce: one of no session of that sender (a replay, a
        // guess) is refused here, unread.
        return m_users.FindSession(sender, std::string_view(d.data + d.size - m_nonceSize, m_nonceSize), false)
                   ? To(Verdict::Worker)
                   : Dropped("check of no session");
    case kUdpDummy:
        if (sender == m_myPaddedId)
            return To(Verdict::Worker);
        [[fallthrough]];
    case kReqP2PTest:
        return m_users.KnowsSender(sender) ? To(Verdict::Worker) : Dropped("datagram of no peer");
    case kChkPublicIpByTurn:
        return fromRelay ? To(Verdict::Worker) : Dropped("public port answer not from the relay");
    default:
        return Dropped("packet not taken by datagram");
    }
}

// The header and nonce of b equal a's (offset: where a's payload starts), and b's length field
// agrees with b's size.
bool DatagramGate::SameSession(const UdpNet::Datagram& a, const UdpNet::Datagram& b, size_t offset) const
{
    const size_t header = offset - m_nonceSize - PCK_HEADER::kSize;
    const char* aHeader = a.data + header;
    const char* bHeader = b.data + header;
    return std::memcmp(a.data, b.data, header) == 0 && std::memcmp(aHeader, bHeader, 8) == 0
           && Hex4(bHeader + 8) == int(b.size - header - PCK_HEADER::kSize)
           && std::memcmp(aHeader + 12, bHeader + 12, PCK_HEADER::kSenderWidth + m_nonceSize) == 0;
}

void DatagramGate::Sort(const UdpNet::Datagram* batch, size_t count, std::deque<std::unique_ptr<UDP_USER_DATA>>& spares,
                        std::vector<std::pair<std::unique_ptr<UDP_USER_DATA>, size_t>>& userData,
                        std::vector<std::pair<std::unique_ptr<UDPDataBlock>, size_t>>& blocks, DropLog& drops) const
{
    // A stream brings a batch of one session's data: the session found for the datagram before
    // serves the next one of the same sender field and nonce without another look-up.
    const UdpNet::Datagram* previous = nullptr;
    Result last;
    // Data of a session is a sign of its peer's life: one clock read per batch says when.
    P2PInfo::Clock::time_point now{};
    for (size_t i = 0; i < count; ++i) {
        const UdpNet::Datagram& d = batch[i];
        const bool same = previous && last.verdict == Verdict::UserData && d.size >= last.payloadOffset
                          && d.size <= UdpNet::kMaxDatagram && d.from == previous->from
                          && SameSession(*previous, d, last.payloadOffset);
        const Result result = same ? last : Check(d);
        previous = &d;
        last = result;
        if (result.verdict == Verdict::Drop) {
            drops.Drop(result.reason);
        } else if (result.verdict == Verdict::UserData) {
            if (!same) {
                if (now == P2PInfo::Clock::time_point{})
                    now = P2PInfo::Clock::now();
                result.session->Heard(now);
            }
            std::unique_ptr<UDP_USER_DATA> data;
            if (spares.empty()) {
                data = std::make_unique<UDP_USER_DATA>();
            } else {
                data = std::move(spares.front());
                spares.pop_front();
            }
            data->senderId = result.session->user_id;
            data->payload.assign(d.data + result.payloadOffset, d.size - result.payloadOffset);
            userData.emplace_back(std::move(data), d.size);
        } else {
            auto block = std::make_unique<UDPDataBlock>();
            block->data.assign(d.data, d.size);
            char ip[16];
            UdpNet::IpText(d.from.ip, ip);
            block->senderIp = ip;
            block->senderPort = d.from.port;
            block->fromStun = result.verdict == Verdict::Stun;
            blocks.emplace_back(std::move(block), d.size);
        }
    }
}

} // namespace P2P
} // namespace HV
