#include "messengercontext.h"

#include "messengerhome.h"
#include "messengerhub.h"

MessengerContext* getMessengerContext()
{
    static MessengerContext context;
    return &context;
}

std::string messengerAccessToken()
{
    const HV::MessengerUI::MessengerHub* mediator = getMessengerContext()->mediator;
    return mediator ? mediator->signInRecord().accessToken : std::string();
}

QWidget* messengerHomeWindow()
{
    HV::MessengerUI::MessengerHome* home = getMessengerContext()->homeWidget;
    return home ? home->homeWindow() : nullptr;
}
