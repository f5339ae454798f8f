#pragma once

namespace HV {
namespace MessengerUI {

// Joins the messenger's folders at run time where a lower one asks a higher one: the chat
// windows' invitations go to the friend list's invite dialog, and the friend lists ask the chat
// registry whether a friend is in a chat before blocking them. Installing again changes nothing.
class MessengerWiring
{
public:
    static void install();
};

} // namespace MessengerUI
} // namespace HV
