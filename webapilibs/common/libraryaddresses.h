#pragma once

#include <string>

namespace webapi {

// The platform addresses the libraries talk to: built-in, replaced through HVZU_ENV_FILE
// (LibrarySettings::address). Origins carry no trailing slash.
class LibraryAddresses
{
public:
    static std::string talkMemberApi();
    static std::string verifyMemberApi();
    static std::string accountApi();      // with the "/v1.0" base path
    static std::string messengerApi();
    static std::string messengerWeb();
    static std::string secureCollector();  // TLS, port 443
    static std::string collector();        // plain HTTP, port 80
};

} // namespace webapi
