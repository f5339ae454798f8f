#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// What the choose-friends dialog offers and collects, without its widgets: only confirmed
// friends, each chosen at most once and kept by member id, so two friends who share a nickname
// are two chips.
class FriendChooser
{
public:
    struct Candidate
    {
        std::string id;
        QString nickName;
        int presence = 5;
        HV::Messenger::FriendInfo info;
    };

    FriendChooser(HVMsgLibInterface* bridge, std::set<std::string> excluded = {});

    // Confirmed friends online and not excluded; with a search text, those whose nickname
    // contains it (letter case counts).
    std::vector<Candidate> candidates(const QString& search = QString()) const;
    // Whether the user has any confirmed friend at all, online or not.
    bool hasFriends() const;
    bool choose(const std::string& id);
    bool unchoose(const std::string& id);
    bool isChosen(const std::string& id) const;
    // The member ids in the order chosen.
    const std::vector<std::string>& GetSelectedUserList() const { return m_chosen; }

private:
    HVMsgLibInterface* m_bridge;
    std::set<std::string> m_excluded;
    std::vector<std::string> m_chosen;
};

} // namespace MessengerUI
} // namespace HV
