#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QString>

#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// The rows a game-friend recommendation gives: each entry as a full member id on the own
// server, each member once and never the user, less the confirmed friends, marked when a
// request of ours waits for an answer.
struct GameFriendRecommendation
{
    std::string id;
    QString nickName;  // plain text
    bool pending = false;
};

std::vector<GameFriendRecommendation> gameFriendRecommendations(HVMsgLibInterface* bridge,
                                                                const HV::Messenger::GameFriendInfo& info);

} // namespace MessengerUI
} // namespace HV
