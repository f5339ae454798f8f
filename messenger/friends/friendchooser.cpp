#include "friendchooser.h"

#include "messenger/core/hvmsglibinterface.h"

#include <algorithm>

namespace HV {
namespace MessengerUI {

FriendChooser::FriendChooser(HVMsgLibInterface* bridge, std::set<std::string> excluded)
    : m_bridge(bridge), m_excluded(std::move(excluded))
{
}

std::vector<FriendChooser::Candidate> FriendChooser::candidates(const QString& search) const
{
    std::vector<Candidate> list;
    if (!m_bridge)
        return list;
    for (const auto& [id, info] : m_bridge->GetFriends()) {
        if (info.relation != HV::Messenger::RELATION_FRIEND || m_excluded.count(id))
            continue;
        const QString nick = QString::fromStdWString(info.nickName);
        if (info.presence == HV::Messenger::PRESENCE_OFFLINE || (!search.isEmpty() && !nick.contains(search)))
            continue;
        list.push_back({id, nick, info.presence, info});
    }
    return list;
}

bool FriendChooser::hasFriends() const
{
    if (!m_bridge)
        return false;
    const HV::Messenger::FriendMap friends = m_bridge->GetFriends();
    return std::any_of(friends.begin(), friends.end(),
                       [](const auto& entry) { return entry.second.relation == HV::Messenger::RELATION_FRIEND; });
}

} // namespace MessengerUI
} // namespace HV
