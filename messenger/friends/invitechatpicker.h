#pragma once

#include "messenger/chat/friendpicker.h"

namespace HV {
namespace MessengerUI {

// The friend list's answer to a chat window's invitation: the invite dialog over the friends.
class InviteChatPicker : public FriendPicker
{
public:
    std::list<std::string> pickToInvite(const QString& title, const std::list<std::string>& members,
                                        bool staysOnTop) override;
};

} // namespace MessengerUI
} // namespace HV
