#pragma once

#include "p2pinfo.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace HV {
namespace P2P {

// The engine's peers by user id, one lock over the map; records are shared, so a caller keeps
// the record it holds after the table dropped it.
class P2PUserMgr
{
public:
    using Record = std::shared_ptr<P2PInfo>;

    // Keeps an existing record of the same id; returns the record now stored.
    Record SetUserP2pInfo(const std::string& userId, Record record);
    Record GetUserP2pInfo(const std::string& userId) const;
    bool SetP2pAccept(const std::string& userId);
    bool RleaseUser(const std::string& userId);
    void GetUserList(std::vector<Record>& list) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Record> m_users;
};

} // namespace P2P
} // namespace HV
