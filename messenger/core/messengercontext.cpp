#include "messengercontext.h"

#include "messenger/app/imediator.h"

MessengerContext* getMessengerContext()
{
    static MessengerContext context;
    return &context;
}

std::string messengerAccessToken()
{
    const HV::MessengerUI::IMediator* mediator = getMessengerContext()->mediator;
    return mediator ? mediator->signInRecord().accessToken : std::string();
}
