#pragma once

#include "webapilibs/account/iwebcontroller.h"

#include "webapilibs/common/attemptloop.h"
#include "webapilibs/common/webtransport.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The account library's web controller over the account API below its "/v1.0" base.
class CController_Quill : public IWebController
{
public:
    using Clock = std::function<int64_t()>;  // seconds since 1970

    // baseAddress: the account API origin followed by "/v1.0".
    CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                      const std::string& passwordKey, const std::string& baseAddress, Clock clock = Clock());
    ~CController_Quill() override = default;

    int AuthorizeSns(const std::string& snsToken, const std::string& ip, std::string& answer,
                     std::string providerCode, bool force) override;
    int Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                  std::string& answer, bool force) override;
    int GetApplicationTokenById(int& applicationId, const std::string& ip, std::string& accessToken,
                                std::string& refreshToken, std::string& jid, int& lifetime) override;
    int AuthorizeApplicationById(int& applicationId, const std::string& ip, std::string& answer) override;
    int AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                             const std::string& ip, std::string& answer) override;
    int RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                         const std::string& refreshToken, const std::string& ip, std::string& answer) override;
    int Expire(const std::string& ip, std::string& answer) override;
    bool GetToken(std::string& accessToken, std::string& refreshToken, int& lifetime) override;
    void SetToken(const std::string& accessToken, const std::string& refreshToken, int lifetime) override;
    void SetApplication(const std::string& applicationKey, const std::string& applicationSecret) override;
    int Post(const std::string& url, int reserved1, int reserved2, std::map<std::string, std::string> params,
             std::string& answer) override;
    int CheckResponse(const char* answer, std::string* message) override;

    std::string jid() const { return m_jid; }

    // The member properties asked for with sign-in, application and renewal requests.
    static std::string properties();
    static void ParseToken(const std::string& answer, std::string& accessToken, std::string& refreshToken,
                           std::string& jid, int& lifetime);
    static bool IsEmailVerified(const std::string& answer);
    static bool IsWithdrawn(const std::string& answer);

    static constexpr int kLimitSeconds = 10;
    static constexpr int kDefaultLifetime = 3599;
    static constexpr int kEmailNotVerified = 11001;
    static constexpr int kWithdrawn = 11000;
    static constexpr int kTokenRefused = 557;

private:
    struct Application
    {
        std::string key;
        std::string secret;
    };

    int signIn(const std::string& path, const webapi::ParamMap& params, std::string& answer);
    // One "/common/renew" exchange; stores the renewed tokens on code 0.
    int renewMember(std::string& answer);
    Application applicationById(int applicationId) const;

    std::string m_baseAddress;
    std::string m_accessToken;
    std::string m_refreshToken;
    std::string m_jid;
    int m_lifetime = 0;
    int64_t m_issueTime = 0;
    Application m_factoryApplication;
    Clock m_clock;
    webapi::WebTransport m_transport;
};
