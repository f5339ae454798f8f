#pragma once

#include "p2pinfo.h"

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
// field with the session's nonce.
class P2PUserMgr
{
public:
    using Record = std::shared_ptr<P2PInfo>;

    // Keeps an existing record of the same id; returns the record now stored.
    Record SetUserP2pInfo(const std::string& userId, Record record);
    // Stores the record in place of any of the same id.
    void ReplaceUserP2pInfo(const std::string& userId, Record record);
    Record GetUserP2pInfo(const std::string& userId) const;
    bool SetP2pAccept(const std::string& userId);
    bool RleaseUser(const std::string& userId);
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

    mutable std::mutex m_mutex;
    std::map<std::string, Record> m_users;
    std::multimap<std::string, Record, std::less<>> m_sessions;  // padded sender + nonce
    std::map<std::string, int, std::less<>> m_senders;           // padded sender: records with it
};

} // namespace P2P
} // namespace HV
