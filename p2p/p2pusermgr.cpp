#include "p2pusermgr.h"

#include "logger.h"
#include "pckheader.h"

#include <cstring>

namespace HV {
namespace P2P {

namespace {

std::string SessionKey(const P2PInfo& record)
{
    return PCK_HEADER::PaddedSender(record.user_id) + record.peer_nonce;
}

} // namespace

void P2PUserMgr::Index(const Record& record)
{
    m_sessions.emplace(SessionKey(*record), record);
    ++m_senders[PCK_HEADER::PaddedSender(record->user_id)];
}

void P2PUserMgr::Unindex(const Record& record)
{
    const auto range = m_sessions.equal_range(SessionKey(*record));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == record) {
            m_sessions.erase(it);
            break;
        }
    const auto sender = m_senders.find(PCK_HEADER::PaddedSender(record->user_id));
    if (sender != m_senders.end() && --sender->second <= 0)
        m_senders.erase(sender);
}

P2PUserMgr::Record P2PUserMgr::SetUserP2pInfo(const std::string& userId, Record record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto inserted = m_users.emplace(userId, std::move(record));
    if (inserted.second)
        Index(inserted.first->second);
    return inserted.first->second;
}

void P2PUserMgr::ReplaceUserP2pInfo(const std::string& userId, Record record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& stored = m_users[userId];
    if (stored)
        Unindex(stored);
    stored = std::move(record);
    Index(stored);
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
    const auto it = m_users.find(userId);
    if (it == m_users.end()) {
        hvf::Logger::GetInstance().Error(hvf::FormatText("invalid user id(%s)", userId.c_str()));
        return false;
    }
    Unindex(it->second);
    m_users.erase(it);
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
    m_sessions.clear();
    m_senders.clear();
}

P2PUserMgr::Record P2PUserMgr::FindSession(std::string_view paddedSender, std::string_view nonce, bool accepted) const
{
    // The key is built on the stack: this runs for every received datagram.
    char key[PCK_HEADER::kSenderWidth + 64];
    if (paddedSender.size() + nonce.size() > sizeof key)
        return Record();
    std::memcpy(key, paddedSender.data(), paddedSender.size());
    std::memcpy(key + paddedSender.size(), nonce.data(), nonce.size());
    const std::string_view wanted(key, paddedSender.size() + nonce.size());
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto range = m_sessions.equal_range(wanted);
    for (auto it = range.first; it != range.second; ++it)
        if (!accepted || it->second->Accepted())
            return it->second;
    return Record();
}

bool P2PUserMgr::KnowsSender(std::string_view paddedSender) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_senders.find(paddedSender) != m_senders.end();
}

} // namespace P2P
} // namespace HV
