#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The authentication host: sign-in by id and password, by a game's authorization code, the
// one-time password step, social sign-in, application tokens, renewal and sign-out. Accounts
// come from "accounts.json"; every request is recorded on the channel "auth".
class CertificationService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
