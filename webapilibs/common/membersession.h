#pragma once

#include "attemptloop.h"
#include "webtransport.h"

#include <string>

namespace webapi {

// The member API below "/oauth/api" as the talk and verify libraries speak it: a member token
// set from sign-in, an application token set for a further application, renewal and expiry.
// The two libraries differ only in the options.
class MemberSession
{
public:
    struct Options
    {
        bool sendForceLogin = true;                    // "is_force_login" with sign-in
        RetryPolicy renewPolicy = RetryPolicy::RetryAll;
        int limitSeconds = 5;
    };
    struct TokenSet
    {
        std::string accessToken;
        std::string refreshToken;
        std::string lifetime;  // decimal text of "expire_in"
    };

    MemberSession(const std::string& applicationKey, const std::string& applicationSecret,
                  const std::string& passwordKey, const std::string& baseAddress, const Options& options);

    int Authorize(const std::string& userId, const std::string& password, const std::string& ip, std::string& answer);
    int AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                             const std::string& ip, std::string& answer);
    int Expire(const std::string& ip, std::string& answer);
    int ExpireApplication(const std::string& ip, std::string& answer);
    int Renew(const std::string& refreshToken, std::string& answer);
    int RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                         const std::string& refreshToken, const std::string& ip, std::string& answer);
    // The "/api/info" exchange; on code 0 the answer is the reply.
    int Info(const std::string& accessToken, std::string& answer);

    const TokenSet& member() const { return m_member; }
    const TokenSet& application() const { return m_application; }

    static void ParseToken(const std::string& answer, TokenSet& tokens);
    // 0 without "value"; else jid, member number and user id are written and 1 returned.
    static int ParseMember(const std::string& answer, std::string& jid, long long& memberNo, std::string& userId);
    static int ParseJid(const std::string& answer, std::string& jid);

    static constexpr const char* kInfoVersion = "0.81";
    static constexpr int kTokenRefused = 557;

private:
    int send(const std::string& path, const ParamMap& params, RetryPolicy policy, std::string& answer,
             const AttemptLoop::Recover& recover = AttemptLoop::Recover());

    std::string m_applicationKey;
    std::string m_applicationSecret;
    std::string m_passwordKey;
    std::string m_baseAddress;
    Options m_options;
    TokenSet m_member;
    TokenSet m_application;
    WebTransport m_transport;
};

} // namespace webapi
