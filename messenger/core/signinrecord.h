#pragma once

#include <string>

// The messenger's sign-in data, owned by the mediator.
struct SignInRecord
{
    std::string host;
    std::string userId;
    std::string accessToken;
    std::string refreshToken;
    int expireIn = 0;
};
