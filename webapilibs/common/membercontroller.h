#pragma once

#include "webapilibs/common/membersession.h"
#include "webapilibs/common/webreply.h"

#include <string>

namespace webapi {

// The operations that the talk and verify builds of the member web controller share, over one
// member session. `Interface` is the build's own exported controller interface; each build
// derives from this and adds the member-information calls that set the two builds apart.
template <typename Interface>
class MemberController : public Interface
{
public:
    MemberController(const std::string& applicationKey, const std::string& applicationSecret,
                     const std::string& passwordKey, const std::string& baseAddress,
                     const MemberSession::Options& options)
        : Interface(applicationKey, applicationSecret, passwordKey),
          m_session(applicationKey, applicationSecret, passwordKey, baseAddress, options)
    {
    }

    int Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                  std::string& answer) override
    {
        return m_session.Authorize(userId, password, ip, answer);
    }
    int AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                             const std::string& ip, std::string& answer) override
    {
        return m_session.AuthorizeApplication(applicationKey, applicationSecret, ip, answer);
    }
    int Expire(const std::string& ip, std::string& answer) override { return m_session.Expire(ip, answer); }
    int ExpireApplication(const std::string& ip, std::string& answer) override
    {
        return m_session.ExpireApplication(ip, answer);
    }
    int Renew(const std::string& refreshToken, std::string& answer) override
    {
        return m_session.Renew(refreshToken, answer);
    }
    int RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                         const std::string& refreshToken, const std::string& ip, std::string& answer) override
    {
        return m_session.RenewApplication(applicationKey, applicationSecret, refreshToken, ip, answer);
    }
    int GetToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime) override
    {
        copySet(m_session.member(), accessToken, refreshToken, lifetime);
        return 1;
    }
    int GetApplicationToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime) override
    {
        copySet(m_session.application(), accessToken, refreshToken, lifetime);
        return 1;
    }
    int CheckResponse(const char* answer, std::string* message) override
    {
        return WebReply::CheckResponse(answer, message);
    }

protected:
    MemberSession m_session;

private:
    static void copySet(const MemberSession::TokenSet& set, std::string& access, std::string& refresh,
                        std::string& lifetime)
    {
        access = set.accessToken;
        refresh = set.refreshToken;
        lifetime = set.lifetime;
    }
};

} // namespace webapi
