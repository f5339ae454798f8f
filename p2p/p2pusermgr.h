#pragma once

#include "p2pinfo.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace HV {
namespace P2P {

// The engine's peers by user id, one lock over the map; records are shared, so a caller keeps
// the record it holds after the table dropped it. Two indexes let the receive path tell at once
// whether a datagram can be ours: by the 32-character sender field of its header, and by that
// field with the session's nonce. This side's own nonce per peer is kept under the same lock, so
// that a record is always stored with the nonce this side announced for it.
class P2PUserMgr
{
public:
    using Record = std::shared_ptr<P2PInfo>;
    using Clock = std::chrono::steady_clock;
    // Makes the record of a start packet, with this side's nonce for the peer.
    using MakeRecord = std::function<Record(const std::string& ownNonce)>;
    static constexpr size_t kNonceSize = 16;

    // Keeps an existing record of the same id; returns the record now stored.
    Record SetUserP2pInfo(const std::string& userId, Record record);
    // Stores the record in place of any of the same id.
    void ReplaceUserP2pInfo(const std::string& userId, Record record);
    Record GetUserP2pInfo(const std::string& userId) const;
    bool SetP2pAccept(const std::string& userId);
    // Removes the record and this side's nonce for the peer, so that the next session has a new one.
    bool RleaseUser(const std::string& userId);

    // This side's nonce for the peer's session, made on first use.
    std::string OwnNonce(const std::string& userId);
    // Drops this side's nonce for the peer unless a record holds it: a start that failed.
    void ForgetOwnNonce(const std::string& userId);
    // A start request: a record with another peer nonce (the peer restarted) is replaced, one with
    // the same is kept. Returns the record now stored.
    Record StoreRequest(const std::string& userId, const std::string& peerNonce, const MakeRecord& make);
    // An acknowledgement of a request that carried answeredNonce: stored (and accepted) only when
    // that is this side's nonce for the peer now; null for the answer to a session this side no
    // longer has (closed since, or never asked for).
    Record StoreAcknowledgement(const std::string& userId, const std::string& peerNonce,
                                const std::string& answeredNonce, const MakeRecord& make);
    // Takes out the accepted sessions that did not link within linkTime of their acceptance (or of
    // the peer's last data: its next check may still select a candidate), and the linked ones
    // whose peer was not heard from within silence.
    void TakeStale(Clock::time_point now, Clock::duration linkTime, Clock::duration silence,
                   std::vector<Record>& unlinked, std::vector<Record>& silent);
    bool Empty() const;
    void GetUserList(std::vector<Record>& list) const;
    void Clear();

    // The session (an accepted one only, when asked) whose peer sends with this header field and
    // nonce; null when none.
    Record FindSession(std::string_view paddedSender, std::string_view nonce, bool accepted) const;
    // Whether any peer sends with this header field.
    bool KnowsSender(std::string_view paddedSender) const;

private:
    void Index(const Record& record);
    void Unindex(const Record& record);
    void Store(const std::string& userId, Record record);
    const std::string& OwnNonceLocked(const std::string& userId);

    mutable std::mutex m_mutex;
    std::map<std::string, Record> m_users;
    std::multimap<std::string, Record, std::less<>> m_sessions;  // padded sender + nonce
    std::map<std::string, int, std::less<>> m_senders;           // padded sender: records with it
    std::map<std::string, std::string> m_ownNonces;
};

} // namespace P2P
} // namespace HV
