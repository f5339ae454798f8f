#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <list>

class QWidget;

namespace HV {
namespace MessengerUI {

// What the messenger's windows ask of the home panel without knowing the friend list's classes:
// the panel itself (its font, its style, the window message boxes centre on) and the member's
// short messages, which the macro editor also writes. The expanded home panel answers and enters itself in the messenger context.
class MessengerHome
{
public:
    virtual QWidget* homeWindow() = 0;
    virtual const std::list<HV::Messenger::ShortMsgInfo>& shortMessages() const = 0;
    // The short messages the member has just saved, until the server's list comes back.
    virtual void setShortMessages(const std::list<HV::Messenger::ShortMsgInfo>& messages) = 0;

protected:
    ~MessengerHome() = default;
};

} // namespace MessengerUI
} // namespace HV
