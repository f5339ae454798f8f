#include "gamefriendrecommendations.h"

#include "messenger/core/hvmsglibinterface.h"

#include <algorithm>

namespace HV {
namespace MessengerUI {

std::vector<GameFriendRecommendation> gameFriendRecommendations(HVMsgLibInterface* bridge,
                                                                const HV::Messenger::GameFriendInfo& info)
{
    std::vector<GameFriendRecommendation> rows;
    const HV::Messenger::LoginInfo* login = bridge ? bridge->GetLoginInfo() : nullptr;
    if (!login)
        return rows;
    std::string ownNumber, server;
    bridge->GetIDParse(login->jid, ownNumber, server);
    // Every relation the library knows: friends are left out, a request of ours is marked.
    const HV::Messenger::FriendMap* known = bridge->GetFriendData();
    const HV::Messenger::FriendMap friends = known ? *known : HV::Messenger::FriendMap();
    for (const HV::Messenger::GameFriendEntry& entry : info.friends) {
        const std::string id = std::to_string(entry.memberNo()) + "@" + server;
        if (id == login->jid || std::any_of(rows.begin(), rows.end(), [&id](const auto& r) { return r.id == id; }))
            continue;  // never the user to the user, and each member once
        const auto known = friends.find(id);
        const int relation = known == friends.end() ? HV::Messenger::RELATION_NONE : known->second.relation;
        if (relation == HV::Messenger::RELATION_FRIEND)
            continue;
        rows.push_back({id, QString::fromStdWString(entry.nickName), relation == HV::Messenger::RELATION_REQUEST_SENT});
    }
    return rows;
}

} // namespace MessengerUI
} // namespace HV
