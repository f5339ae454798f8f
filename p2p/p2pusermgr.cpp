#include "p2pusermgr.h"

#include "logger.h"

namespace HV {
namespace P2P {

P2PUserMgr::Record P2PUserMgr::SetUserP2pInfo(const std::string& userId, Record record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_users.emplace(userId, std::move(record)).first->second;
}

P2PUserMgr::Record P2PUserMgr::GetUserP2pInfo(const std::string& userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_users.find(userId);
    return it == m_users.end() ? Record() : it->second;
}

bool P2PUserMgr::SetP2pAccept(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_users.find(userId);
    if (it == m_users.end()) {
        hvf::Logger::GetInstance().Error(hvf::FormatText("not found p2p_user : %s", userId.c_str()));
        return false;
    }
    it->second->SetAccepted();
    return true;
}

bool P2PUserMgr::RleaseUser(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_users.erase(userId) == 0) {
        hvf::Logger::GetInstance().Error(hvf::FormatText("invalid user id(%s)", userId.c_str()));
        return false;
    }
    return true;
}

void P2PUserMgr::GetUserList(std::vector<Record>& list) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_users)
        list.push_back(entry.second);
}

void P2PUserMgr::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_users.clear();
}

} // namespace P2P
} // namespace HV
