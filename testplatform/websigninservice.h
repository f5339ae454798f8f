#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The member site's sign-in of the pages the client opens for the member. The client trades
// the web application's access token for a one-time code over HTTPS, then opens the page
// address with only that code in it; the page swaps the code for a browser session once and
// sends the browser on to the page it was meant for. Codes live for the setting
// `webCodeLifetime` (seconds, default 30). Every request is recorded on the channel "web".
class WebSignInService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
