#pragma once

#include "hvmessengerexport.h"

#include <string>

class QWidget;

namespace HV {
namespace MessengerUI {
class HVMsgLibInterface;
class MessengerHome;
class MessengerHub;
} // namespace MessengerUI
} // namespace HV

// How every part of the messenger reaches its central objects. Each object enters itself from
// its constructor and clears its own entry in its destructor, so a reader finds either a live
// object or null.
struct MessengerContext
{
    HV::MessengerUI::MessengerHub* mediator = nullptr;
    HV::MessengerUI::HVMsgLibInterface* bridge = nullptr;
    HV::MessengerUI::MessengerHome* homeWidget = nullptr;
    void* voiceClient = nullptr;
};

MessengerContext* getMessengerContext();

// The access token of the mediator's sign-in record; empty without a mediator.
std::string messengerAccessToken();

// The home panel as a widget (the parent and style of the messenger's windows); null without one.
QWidget* messengerHomeWindow();
