#pragma once

#include <string>

namespace webapi {

// The application keys, secrets and password keys of the three libraries: the built-in
// values, each replaceable in the settings file (see librarysettings.h for the key names).
// Secrets: never log what these return.
class LibraryKeys
{
public:
    struct Application
    {
        std::string key;
        std::string secret;
    };

    // Lib_TalkWebApi's member controller; hvwebapi uses the same pair and password key.
    static Application talk();
    static std::string talkPasswordKey();
    static Application verify();
    static std::string verifyPasswordKey();
    // hvwebapi's applications by id (10002, 10003, 10004); empty for any other id.
    static Application byId(int applicationId);
};

} // namespace webapi
