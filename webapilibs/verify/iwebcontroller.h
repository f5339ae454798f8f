#pragma once

#include <string>

#ifndef VERIFYWEBAPI_EXPORT
#define VERIFYWEBAPI_EXPORT __attribute__((visibility("default")))
#endif

// The member web controller of VerifyWebApi as outside callers see it. The order of the
// virtual operations is part of the library's interface: do not reorder or insert.
//
// Every operation that sends a request blocks the calling thread for all its attempts and
// returns 0 on success; on failure it returns the service's code (or -1 for no or an
// unreadable reply) and leaves the reply's message text in the answer.
class IWebController
{
public:
    IWebController(const std::string& applicationKey, const std::string& applicationSecret,
                   const std::string& passwordKey)
        : m_applicationKey(applicationKey), m_applicationSecret(applicationSecret), m_passwordKey(passwordKey)
    {
    }
    virtual ~IWebController() {}

    virtual int Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                          std::string& answer) = 0;
    virtual int AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                     const std::string& ip, std::string& answer) = 0;
    virtual int Expire(const std::string& ip, std::string& answer) = 0;
    virtual int ExpireApplication(const std::string& ip, std::string& answer) = 0;
    virtual int Renew(const std::string& refreshToken, std::string& answer) = 0;
    virtual int RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                 const std::string& refreshToken, const std::string& ip, std::string& answer) = 0;
    // Copy the member (GetToken) or application token set; both return 1.
    virtual int GetToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime) = 0;
    virtual int GetApplicationToken(std::string& accessToken, std::string& refreshToken, std::string& lifetime) = 0;
    virtual int GetJid(const std::string& accessToken, std::string& jid, std::string& answer) = 0;
    virtual int CheckResponse(const char* answer, std::string* message) = 0;

protected:
    std::string m_applicationKey;
    std::string m_applicationSecret;
    std::string m_passwordKey;
    int m_port = 443;
    bool m_secure = true;
};

// The process's single controller, made on the first call; never delete it.
VERIFYWEBAPI_EXPORT IWebController* VerifyWebApi();
