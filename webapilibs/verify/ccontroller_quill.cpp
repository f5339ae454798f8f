#include "ccontroller_quill.h"

#include "webapilibs/common/webreply.h"

namespace {

webapi::MemberSession::Options verifyOptions()
{
    webapi::MemberSession::Options options;
    options.sendForceLogin = false;
    options.renewPolicy = webapi::RetryPolicy::Single;
    options.limitSeconds = CController_Quill::kLimitSeconds;
    return options;
}

void copySet(const webapi::MemberSession::TokenSet& set, std::string& access, std::string& refresh,
             std::string& lifetime)
{
    access = set.accessToken;
    refresh = set.refreshToken;
    lifetime = set.lifetime;
}

} // namespace

CController_Quill::CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                                     const std::string& passwordKey, const std::string& baseAddress)
    : IWebController(applicationKey, applicationSecret, passwordKey),
      m_session(applicationKey, applicationSecret, passwordKey, baseAddress, verifyOptions())
{
}

int CController_Quill::Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                                 std::string& answer)
{
    return m_session.Authorize(userId, password, ip, answer);
}

int CController_Quill::AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                            const std::string& ip, std::string& answer)
{
    return m_session.AuthorizeApplication(applicationKey, applicationSecret, ip, answer);
}

int CController_Quill::Expire(const std::string& ip, std::string& answer)
{
    return m_session.Expire(ip, answer);
}

int CController_Quill::ExpireApplication(const std::string& ip, std::string& answer)
{
    return m_session.ExpireApplication(ip, answer);
}

int CController_Quill::Renew(const std::string& refreshToken, std::string& answer)
{
    return m_session.Renew(refreshToken, answer);
}

int CController_Quill::RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                        const std::string& refreshToken, const std::string& ip, std::string& answer)
{
    return m_session.RenewApplication(applicationKey, applicationSecret, refreshToken, ip, answer);
}

int CController_Quill::GetToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime)
{
    copySet(m_session.member(), accessToken, refreshToken, lifetime);
    return 1;
}

int CController_Quill::GetApplicationToken(std::string& accessToken, std::string& refreshToken,
                                           std::string& lifetime)
{
    copySet(m_session.application(), accessToken, refreshToken, lifetime);
    return 1;
}

int CController_Quill::GetJid(const std::string& accessToken, std::string& jid, std::string& answer)
{
    if (accessToken.empty())
        return 0;
    const int code = m_session.Info(accessToken, answer);
    if (code == 0)
        webapi::MemberSession::ParseJid(answer, jid);
    return code;
}

int CController_Quill::CheckResponse(const char* answer, std::string* message)
{
    return webapi::WebReply::CheckResponse(answer, message);
}
