#include "membersearch.h"

#include "messenger/core/hvmsglibinterface.h"

#include <algorithm>

namespace HV {
namespace MessengerUI {

namespace {
constexpr size_t kPageSize = 10;
} // namespace

MemberSearch::MemberSearch(HVMsgLibInterface* bridge, QObject* parent) : QObject(parent), m_bridge(bridge)
{
    if (m_bridge)
        connect(m_bridge, &HVMsgLibInterface::signal_OnSearchResult, this, &MemberSearch::onResult);
}

void MemberSearch::reset()
{
    m_last.clear();
    m_nextPage = 1;
    m_results.clear();
    m_view = Hint;
    emit changed();
}

bool MemberSearch::search(const QString& text)
{
    if (text.size() < 2 || text == m_last)
        return false;
    m_last = text;
    m_nextPage = 1;
    m_results.clear();
    ask();
    return true;
}

bool MemberSearch::more()
{
    if (m_view != More)
        return false;
    ask();
    return true;
}

void MemberSearch::ask()
{
    if (!m_bridge)
        return;
    m_bridge->RequestSearchUser(m_last.toStdString(), std::to_string(m_nextPage), HV::Messenger::SEARCH_KEY_ALL);
    ++m_nextPage;
}

void MemberSearch::onResult(HV::Messenger::ErrorType error, const std::string& key,
                            const HV::Messenger::SearchKeyTypes&, const std::string&,
                            std::list<HV::Messenger::SearchInfoResult>& found)
{
    if (error != 0 || QString::fromStdString(key) != m_last)
        return;  // a late answer to an earlier search
    const HV::Messenger::LoginInfo* login = m_bridge->GetLoginInfo();
    const HV::Messenger::FriendMap* known = m_bridge->GetFriendData();
    for (const HV::Messenger::SearchInfoResult& entry : found) {
        // The own account is known by its id; another member may well share the nickname.
        if ((login && entry.id == login->jid) ||
            std::any_of(m_results.begin(), m_results.end(), [&entry](const Result& r) { return r.id == entry.id; }))
            continue;
        Result row{entry.id, QString::fromStdWString(entry.nickName), entry.profileImageUrl, false};
        if (known) {
            const auto it = known->find(entry.id);
            // A removed friend stays known with no relation: offered again like anyone else.
            if (it != known->end() && it->second.relation != HV::Messenger::RELATION_NONE) {
                if (it->second.relation != HV::Messenger::RELATION_REQUEST_SENT)
                    continue;  // a friend already, or a relation of another kind
                row.requested = true;
            }
        }
        m_results.push_back(row);
        if (row.profileImageUrl.empty()) {
            std::string id = row.id;
            m_bridge->RequestUserInfo(id);  // the picture follows as user info
        }
    }
    if (m_results.empty() && found.empty())
        m_view = Nothing;
    else
        m_view = found.size() >= kPageSize ? More : Results;
    emit changed();
}

bool MemberSearch::requestFriend(const std::string& id)
{
    const auto it = std::find_if(m_results.begin(), m_results.end(), [&id](const Result& r) { return r.id == id; });
    if (!m_bridge || id.empty() || it == m_results.end() || it->requested)
        return false;
    const HV::Messenger::LoginInfo* login = m_bridge->GetLoginInfo();
    std::wstring greeting = login ? login->nickName : std::wstring();
    m_bridge->RequestAddFriend(id, greeting);
    it->requested = true;
    emit changed();
    return true;
}

void MemberSearch::offerAgain(const std::string& id)
{
    for (Result& r : m_results)
        if (r.id == id)
            r.requested = false;
    emit changed();
}

} // namespace MessengerUI
} // namespace HV
