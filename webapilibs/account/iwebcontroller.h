#pragma once

#include <map>
#include <string>

#ifndef HVWEBAPI_EXPORT
#define HVWEBAPI_EXPORT __attribute__((visibility("default")))
#endif

// The account web controller of hvwebapi as outside callers see it. The order of the virtual
// operations is part of the library's interface: do not reorder or insert.
//
// Operations that send a request block the calling thread and return 0 on success; on failure
// they return the service's code (-1 for no or an unreadable reply) and leave the reply's
// message text in the answer. 11001 and 11000 mean a signed-in member whose e-mail address is
// not verified or who asked to withdraw (the tokens are stored nevertheless).
class IWebController
{
public:
    IWebController(const std::string& applicationKey, const std::string& applicationSecret,
                   const std::string& passwordKey)
        : m_applicationKey(applicationKey), m_applicationSecret(applicationSecret), m_passwordKey(passwordKey)
    {
    }
    virtual ~IWebController() {}

    // providerCode "GP" signs in with a Google token, anything else with a Facebook token.
    virtual int AuthorizeSns(const std::string& snsToken, const std::string& ip, std::string& answer,
                             std::string providerCode, bool force) = 0;
    virtual int Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                          std::string& answer, bool force) = 0;
    virtual int GetApplicationTokenById(int& applicationId, const std::string& ip, std::string& accessToken,
                                        std::string& refreshToken, std::string& jid, int& lifetime) = 0;
    virtual int AuthorizeApplicationById(int& applicationId, const std::string& ip, std::string& answer) = 0;
    virtual int AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                     const std::string& ip, std::string& answer) = 0;
    virtual int RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                 const std::string& refreshToken, const std::string& ip, std::string& answer) = 0;
    virtual int Expire(const std::string& ip, std::string& answer) = 0;
    // Renews first when the lifetime has passed; true when it tried to.
    virtual bool GetToken(std::string& accessToken, std::string& refreshToken, int& lifetime) = 0;
    virtual void SetToken(const std::string& accessToken, const std::string& refreshToken, int lifetime) = 0;
    virtual void SetApplication(const std::string& applicationKey, const std::string& applicationSecret) = 0;
    // One request to exactly this address; the two int arguments are reserved and ignored.
    virtual int Post(const std::string& url, int reserved1, int reserved2,
                     std::map<std::string, std::string> params, std::string& answer) = 0;
    virtual int CheckResponse(const char* answer, std::string* message) = 0;

protected:
    std::string m_applicationKey;
    std::string m_applicationSecret;
    std::string m_passwordKey;
    int m_port = 443;
    bool m_secure = true;
};

extern "C" {
// The process's single controller, made on the first call; never delete it.
HVWEBAPI_EXPORT IWebController* HVWebApi();
}
