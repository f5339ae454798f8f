#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// What the choose-friends dialog offers, without its widgets: only confirmed friends who are
// online and not excluded (already in the room), each by member id.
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

private:
    HVMsgLibInterface* m_bridge;
    std::set<std::string> m_excluded;
};

} // namespace MessengerUI
} // namespace HV
