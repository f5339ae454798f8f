#pragma once

#include <string>

class QWidget;

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// Asks "Add selected member as a friend?" over parent; true for Ok.
bool askAddFriend(QWidget* parent);

// Asks "Add selected member as a friend?" over parent and, on Ok, sends the friend request with
// the own nickname as greeting (when there is a bridge). True when the member said Ok.
bool confirmAddFriend(QWidget* parent, HVMsgLibInterface* bridge, const std::string& id);

// Tells the member why a friend request failed when the reason is a full friend list ("1103"
// ours, "1108" theirs); true then, so the row offers its request again.
bool explainAddFriendFailure(QWidget* parent, const std::string& result);

} // namespace MessengerUI
} // namespace HV
