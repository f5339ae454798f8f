#pragma once

#include "hvmessengerexport.h"

#include <string>

namespace HV {
namespace MessengerUI {
class IMediator;
class HVMsgLibInterface;
class HomeExpandWidget;
} // namespace MessengerUI
} // namespace HV

// How every part of the messenger reaches its central objects. Each object enters itself from
// its constructor and clears its own entry in its destructor, so a reader finds either a live
// object or null.
struct MessengerContext
{
    HV::MessengerUI::IMediator* mediator = nullptr;
    HV::MessengerUI::HVMsgLibInterface* bridge = nullptr;
    HV::MessengerUI::HomeExpandWidget* homeWidget = nullptr;
    void* voiceClient = nullptr;
};

MessengerContext* getMessengerContext();

// The access token of the mediator's sign-in record; empty without a mediator.
std::string messengerAccessToken();
