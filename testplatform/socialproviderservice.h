#pragma once

#include "testplatform/service.h"

namespace testplatform {

// Stand-ins for Google's and Facebook's OAuth pages and token endpoints, so the social
// sign-in runs end to end: the authorization request is answered with a redirect carrying a
// one-time code, the code is swapped for the provider token of an account of
// "accounts.json" ("google_token" / "facebook_token"), and that token signs in at
// "/v1.0/sns/...". The account is the one named by the setting "googleAccount" or
// "facebookAccount" (a user id), else the first account holding a token of that provider.
// Client ids and secrets must be the client's own (SecretSettings). A "state" comes back with
// the code; a PKCE challenge (S256 only) binds the code to the verifier the token request
// must bring. Channel "sns".
class SocialProviderService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
