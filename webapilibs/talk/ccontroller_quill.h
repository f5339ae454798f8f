#pragma once

#include "webapilibs/talk/iwebcontroller.h"

#include "webapilibs/common/membersession.h"

#include <string>

// The talk library's member web controller over the member API below "/oauth/api".
class CController_Quill : public IWebController
{
public:
    CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                      const std::string& passwordKey, const std::string& baseAddress);
    ~CController_Quill() override = default;

    int Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                  std::string& answer) override;
    int AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                             const std::string& ip, std::string& answer) override;
    int Expire(const std::string& ip, std::string& answer) override;
    int ExpireApplication(const std::string& ip, std::string& answer) override;
    int Renew(const std::string& refreshToken, std::string& answer) override;
    int RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                         const std::string& refreshToken, const std::string& ip, std::string& answer) override;
    int GetToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime) override;
    int GetApplicationToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime) override;
    int GetInfo(const std::string& accessToken, std::string& answer) override;
    int GetMemberInfo(const std::string& accessToken, std::string& jid, std::string& answer, long long& memberNo,
                      std::string& userId) override;
    int CheckResponse(const char* answer, std::string* message) override;

    static constexpr int kLimitSeconds = 5;

private:
    webapi::MemberSession m_session;
};
