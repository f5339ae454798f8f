#include "ccontroller_quill.h"

#include "webapilibs/common/librarykeys.h"
#include "webapilibs/common/webreply.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>

using webapi::AttemptLoop;
using webapi::ParamMap;
using webapi::RetryPolicy;
using webapi::WebReply;

namespace {

const rapidjson::Value* memberOf(const rapidjson::Document& document)
{
    if (document.HasParseError() || !document.IsObject())
        return nullptr;
    const rapidjson::Value* value = WebReply::present(document, "value");
    return value ? WebReply::present(*value, "member") : nullptr;
}

} // namespace

CController_Quill::CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                                     const std::string& passwordKey, const std::string& baseAddress, Clock clock)
    : IWebController(applicationKey, applicationSecret, passwordKey),
      m_baseAddress(baseAddress),
      m_factoryApplication{applicationKey, applicationSecret},
      m_clock(clock ? std::move(clock) : Clock([] { return static_cast<int64_t>(std::time(nullptr)); })),
      m_transport(m_port, m_secure, kLimitSeconds)
{
    while (!m_baseAddress.empty() && m_baseAddress.back() == '/')
        m_baseAddress.pop_back();
}

std::string CController_Quill::properties()
{
    static const char* const kNames[] = {"user_id",          "reg_dt",           "birth_dt",         "login_cnt",
                                         "last_login_dt",    "jid",              "profile_img",      "email_verify_yn",
                                         "person_verify_yn", "parent_verify_yn", "country_cd",       "language_cd",
                                         "withdraw_request_dt"};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const char* name : kNames)
        writer.String(name);
    writer.EndArray();
    return buffer.GetString();
}

void CController_Quill::ParseToken(const std::string& answer, std::string& accessToken, std::string& refreshToken,
                                   std::string& jid, int& lifetime)
{
    rapidjson::Document document;
    document.Parse(answer.c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("value"))
        return;
    const rapidjson::Value& value = document["value"];
    if (WebReply::present(value, "access_token"))
        accessToken = WebReply::GetMemberText(value, "access_token");
    if (WebReply::present(value, "refresh_token"))
        refreshToken = WebReply::GetMemberText(value, "refresh_token");
    lifetime = kDefaultLifetime;
    const rapidjson::Value* expireIn = WebReply::present(value, "expire_in");
    if (expireIn && expireIn->IsNumber())
        lifetime = WebReply::asInt32(*expireIn);
    const rapidjson::Value* member = WebReply::present(value, "member");
    if (member && WebReply::present(*member, "jid"))
        jid = WebReply::GetMemberText(*member, "jid");
}

bool CController_Quill::IsEmailVerified(const std::string& answer)
{
    rapidjson::Document document;
    document.Parse(answer.c_str());
    const rapidjson::Value* member = memberOf(document);
    return member && WebReply::present(*member, "email_verify_yn")
           && WebReply::GetMemberText(*member, "email_verify_yn") == "Y";
}

bool CController_Quill::IsWithdrawn(const std::string& answer)
{
    rapidjson::Document document;
    document.Parse(answer.c_str());
    const rapidjson::Value* member = memberOf(document);
    return member && WebReply::present(*member, "withdraw_request_dt");
}

int CController_Quill::signIn(const std::string& path, const ParamMap& params, std::string& answer)
{
    const int code = AttemptLoop::run(m_transport, m_baseAddress + path, params, RetryPolicy::RetryNegative, answer);
    if (code != 0)
        return code;
    ParseToken(answer, m_accessToken, m_refreshToken, m_jid, m_lifetime);
    m_issueTime = m_clock();
    if (!IsEmailVerified(answer)) {
        answer = "require email verify";
        return kEmailNotVerified;
    }
    if (IsWithdrawn(answer)) {
        answer = "withdraw";
        return kWithdrawn;
    }
    return 0;
}

int CController_Quill::AuthorizeSns(const std::string& snsToken, const std::string& ip, std::string& answer,
                                    std::string providerCode, bool force)
{
    const bool google = providerCode == "GP";
    const ParamMap params{{"application_key", m_applicationKey},
                          {"application_secret", m_applicationSecret},
                          {google ? "google_token" : "facebook_token", snsToken},
                          {"force_login", force ? "true" : "false"},
                          {"ip", ip},
                          {"properties", properties()}};
    return signIn(google ? "/sns/google" : "/sns/facebook", params, answer);
}

int CController_Quill::Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                                 std::string& answer, bool force)
{
    const ParamMap params{{"application_key", m_applicationKey},
                          {"application_secret", m_applicationSecret},
                          {"force_login", force ? "true" : "false"},
                          {"ip", ip},
                          {"properties", properties()},
                          {"user_id", userId},
                          {"user_pwd", password}};
    return signIn("/credentials/authorization", params, answer);
}

CController_Quill::Application CController_Quill::applicationById(int applicationId) const
{
    if (applicationId == 10001)
        return m_factoryApplication;
    const webapi::LibraryKeys::Application known = webapi::LibraryKeys::byId(applicationId);
    return {known.key, known.secret};
}

int CController_Quill::AuthorizeApplicationById(int& applicationId, const std::string& ip, std::string& answer)
{
    const Application application = applicationById(applicationId);
    if (application.key.empty())
        return -1;
    return AuthorizeApplication(application.key, application.secret, ip, answer);
}

int CController_Quill::GetApplicationTokenById(int& applicationId, const std::string& ip, std::string& accessToken,
                                               std::string& refreshToken, std::string& jid, int& lifetime)
{
    accessToken.clear();
    refreshToken.clear();
    std::string answer;
    const int code = AuthorizeApplicationById(applicationId, ip, answer);
    if (code == 0)
        ParseToken(answer, accessToken, refreshToken, jid, lifetime);
    return code;
}

int CController_Quill::renewMember(std::string& answer)
{
    std::string message;
    const ParamMap params{{"properties", properties()}, {"refresh_token", m_refreshToken}};
    answer = m_transport.PostParams(m_baseAddress + "/common/renew", params);
    const int code = WebReply::CheckResponse(answer.c_str(), &message);
    if (code == 0) {
        ParseToken(answer, m_accessToken, m_refreshToken, m_jid, m_lifetime);
        m_issueTime = m_clock();
    }
    return code;
}

int CController_Quill::AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                            const std::string& ip, std::string& answer)
{
    if (m_accessToken.empty())
        return -1;
    const ParamMap params{{"access_token", m_accessToken},
                          {"application_key", applicationKey},
                          {"application_secret", applicationSecret},
                          {"ip", ip},
                          {"properties", properties()}};
    // A refused member token is renewed once per refusal and the request sent again with it.
    const auto recover = [this](ParamMap& next) {
        std::string renewAnswer;
        if (m_accessToken.empty() || renewMember(renewAnswer) != 0)
            return AttemptLoop::Recovery::Stop;
        next["access_token"] = m_accessToken;
        return AttemptLoop::Recovery::Retry;
    };
    return AttemptLoop::run(m_transport, m_baseAddress + "/credentials/authorization/application", params,
                            RetryPolicy::RetryNegative, answer, kTokenRefused, recover);
}

int CController_Quill::RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                        const std::string& refreshToken, const std::string& ip, std::string& answer)
{
    const ParamMap params{{"application_key", applicationKey},
                          {"application_secret", applicationSecret},
                          {"ip", ip},
                          {"refresh_token", refreshToken}};
    return AttemptLoop::run(m_transport, m_baseAddress + "/common/renew", params, RetryPolicy::Single, answer);
}

int CController_Quill::Expire(const std::string& ip, std::string& answer)
{
    if (m_accessToken.empty())
        return 0;
    const int code = AttemptLoop::run(m_transport, m_baseAddress + "/common/expire",
                                      {{"access_token", m_accessToken}, {"ip", ip}}, RetryPolicy::RetryAll, answer);
    if (code == 0)
        m_accessToken.clear();
    return code;
}

bool CController_Quill::GetToken(std::string& accessToken, std::string& refreshToken, int& lifetime)
{
    bool renewed = false;
    if (m_lifetime > 0 && m_clock() - m_issueTime > m_lifetime) {
        renewed = true;
        if (!m_accessToken.empty()) {
            std::string dropped;
            renewMember(dropped);
        }
    }
    accessToken = m_accessToken;
    refreshToken = m_refreshToken;
    lifetime = m_lifetime;
    return renewed;
}

void CController_Quill::SetToken(const std::string& accessToken, const std::string& refreshToken, int lifetime)
{
    m_accessToken = accessToken;
    m_refreshToken = refreshToken;
    m_lifetime = lifetime;
}

void CController_Quill::SetApplication(const std::string& applicationKey, const std::string& applicationSecret)
{
    m_applicationKey = applicationKey;
    m_applicationSecret = applicationSecret;
}

int CController_Quill::Post(const std::string& url, int, int, std::map<std::string, std::string> params,
                            std::string& answer)
{
    return AttemptLoop::run(m_transport, url, std::move(params), RetryPolicy::Single, answer);
}

int CController_Quill::CheckResponse(const char* answer, std::string* message)
{
    return WebReply::CheckResponse(answer, message);
}
