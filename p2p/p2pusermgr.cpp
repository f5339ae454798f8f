#include "p2pusermgr.h"

#include "logger.h"
#include "pckheader.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace HV {
namespace P2P {

namespace {

std::string SessionKey(const P2PInfo& record)
{
    return PCK_HEADER::PaddedSender(record.user_id) + record.peer_nonce;
}

std::string RandomNonce()
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string nonce(P2PUserMgr::kNonceSize, '0');
    for (auto& c : nonce)
        c = digits[random() % 16];
    return nonce;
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
    Store(userId, std::move(record));
}

void P2PUserMgr::Store(const std::string& userId, Record record)
{
    auto& stored = m_users[userId];
    if (stored)
        Unindex(stored);
    stored = std::move(record);
    Index(stored);
}

const std::string& P2PUserMgr::OwnNonceLocked(const std::string& userId)
{
    auto& nonce = m_ownNonces[userId];
    if (nonce.empty())
        nonce = RandomNonce();
    return nonce;
}

std::string P2PUserMgr::OwnNonce(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return OwnNonceLocked(userId);
}

void P2PUserMgr::ForgetOwnNonce(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_users.find(userId) == m_users.end())
        m_ownNonces.erase(userId);
}

P2PUserMgr::Record P2PUserMgr::StoreRequest(const std::string& userId, const std::string& peerNonce,
                                            const MakeRecord& make)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_users.find(userId);
    if (it != m_users.end() && it->second->peer_nonce == peerNonce)
        return it->second;
    Store(userId, make(OwnNonceLocked(userId)));
    return m_users[userId];
}

P2PUserMgr::Record P2PUserMgr::StoreAcknowledgement(const std::string& userId, const std::string& peerNonce,
                                                    const std::string& answeredNonce, const MakeRecord& make)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto own = m_ownNonces.find(userId);
    if (own == m_ownNonces.end() || own->second != answeredNonce)
        return Record();
    const auto it = m_users.find(userId);
    if (it != m_users.end() && it->second->peer_nonce == peerNonce) {
        it->second->SetAccepted();
        return it->second;
    }
    Store(userId, make(own->second));
    return m_users[userId];
}

void P2PUserMgr::TakeStale(Clock::time_point now, Clock::duration linkTime, Clock::duration silence,
                           std::vector<Record>& unlinked, std::vector<Record>& silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_users.begin(); it != m_users.end();) {
        const Record& record = it->second;
        const bool linked = record->LinkedType() != P2PInfo::kNone;
        if (linked && record->HeardAt() + silence <= now)
            silent.push_back(record);
        else if (!linked && record->Accepted() && std::max(record->AcceptedAt(), record->HeardAt()) + linkTime <= now)
            unlinked.push_back(record);
        else {
            ++it;
            continue;
        }
        Unindex(record);
        m_ownNonces.erase(it->first);
        it = m_users.erase(it);
    }
}

bool P2PUserMgr::Empty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_users.empty();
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
    m_ownNonces.erase(userId);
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
    m_ownNonces.clear();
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
