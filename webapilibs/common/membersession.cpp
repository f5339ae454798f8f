#include "membersession.h"

#include "webreply.h"

#include "platform/hvencrypt/hvencrypt.h"

#include <rapidjson/document.h>

namespace webapi {
namespace {

bool parseWithValue(const std::string& answer, rapidjson::Document& document)
{
    document.Parse(answer.c_str());
    return !document.HasParseError() && document.IsObject() && document.HasMember("value");
}

} // namespace

MemberSession::MemberSession(const std::string& applicationKey, const std::string& applicationSecret,
                             const std::string& passwordKey, const std::string& baseAddress, const Options& options)
    : m_applicationKey(applicationKey),
      m_applicationSecret(applicationSecret),
      m_passwordKey(passwordKey),
      m_baseAddress(baseAddress),
      m_options(options),
      m_transport(443, true, options.limitSeconds)
{
    while (!m_baseAddress.empty() && m_baseAddress.back() == '/')
        m_baseAddress.pop_back();
}

int MemberSession::send(const std::string& path, const ParamMap& params, RetryPolicy policy, std::string& answer,
                        const AttemptLoop::Recover& recover)
{
    return AttemptLoop::run(m_transport, m_baseAddress + path, params, policy, answer, kTokenRefused, recover);
}

int MemberSession::Authorize(const std::string& userId, const std::string& password, const std::string& ip,
                             std::string& answer)
{
    ParamMap params{{"application_key", m_applicationKey},
                    {"application_secret", m_applicationSecret},
                    {"ip", ip},
                    {"user_id", userId},
                    {"user_pwd", EncryptAES(password, m_passwordKey)}};
    if (m_options.sendForceLogin)
        params["is_force_login"] = "true";
    const int code = send("/oauth/api/authorize", params, RetryPolicy::RetryAll, answer);
    if (code == 0)
        ParseToken(answer, m_member);
    return code;
}

int MemberSession::AuthorizeApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                        const std::string& ip, std::string& answer)
{
    if (m_member.accessToken.empty())
        return -1;
    const ParamMap params{{"access_token", m_member.accessToken},
                          {"application_key", applicationKey},
                          {"application_secret", applicationSecret},
                          {"ip", ip}};
    // A refused member token is renewed and the request repeated with the new one.
    const auto renewMember = [this](ParamMap& next) {
        const std::string refreshToken = m_member.refreshToken;
        std::string renewAnswer;
        if (Renew(refreshToken, renewAnswer) != 0)
            return AttemptLoop::Recovery::Stop;
        next["access_token"] = m_member.accessToken;
        return AttemptLoop::Recovery::Retry;
    };
    const int code = send("/oauth/api/authorize/application", params, RetryPolicy::RetryAll, answer, renewMember);
    if (code == 0)
        ParseToken(answer, m_application);
    return code;
}

int MemberSession::Expire(const std::string& ip, std::string& answer)
{
    if (m_member.accessToken.empty())
        return 0;
    const int code = send("/oauth/api/expire", {{"access_token", m_member.accessToken}, {"ip", ip}},
                          RetryPolicy::RetryAll, answer);
    if (code == 0)
        m_member.accessToken.clear();
    return code;
}

int MemberSession::ExpireApplication(const std::string& ip, std::string& answer)
{
    if (m_application.accessToken.empty())
        return 0;
    const int code = send("/oauth/api/expire", {{"access_token", m_application.accessToken}, {"ip", ip}},
                          RetryPolicy::RetryAll, answer);
    if (code == 0)
        m_application.accessToken.clear();
    return code;
}

int MemberSession::Renew(const std::string& refreshToken, std::string& answer)
{
    if (m_member.accessToken.empty())
        return -1;
    const ParamMap params{{"application_key", m_applicationKey},
                          {"application_secret", m_applicationSecret},
                          {"refresh_token", refreshToken}};
    const int code = send("/oauth/api/authorize/renew", params, m_options.renewPolicy, answer);
    if (code == 0)
        ParseToken(answer, m_member);
    return code;
}

int MemberSession::RenewApplication(const std::string& applicationKey, const std::string& applicationSecret,
                                    const std::string& refreshToken, const std::string& ip, std::string& answer)
{
    const ParamMap params{{"application_key", applicationKey},
                          {"application_secret", applicationSecret},
                          {"ip", ip},
                          {"refresh_token", refreshToken}};
    const int code = send("/oauth/api/authorize/renew", params, m_options.renewPolicy, answer);
    if (code == 0)
        ParseToken(answer, m_application);
    return code;
}

int MemberSession::Info(const std::string& accessToken, std::string& answer)
{
    // The member API takes this one token in the address: encoded, so that no text of the
    // caller can add query items, and never logged by the transfer layer.
    const std::string url = m_baseAddress + "/api/info?access_token=" + WebTransport::percentEncode(accessToken)
                            + "&version=" + kInfoVersion;
    return AttemptLoop::run(m_transport, url, ParamMap(), RetryPolicy::RetryAll, answer);
}

void MemberSession::ParseToken(const std::string& answer, TokenSet& tokens)
{
    rapidjson::Document document;
    if (!parseWithValue(answer, document))
        return;
    const rapidjson::Value& value = document["value"];
    tokens.accessToken = WebReply::GetMemberText(value, "access_token");
    if (WebReply::GetMemberBool(value, "expire_in") && value["expire_in"].IsNumber())
        tokens.lifetime = std::to_string(WebReply::asInt32(value["expire_in"]));
    tokens.refreshToken = WebReply::GetMemberText(value, "refresh_token");
}

int MemberSession::ParseMember(const std::string& answer, std::string& jid, long long& memberNo, std::string& userId)
{
    rapidjson::Document document;
    if (!parseWithValue(answer, document))
        return 0;
    const rapidjson::Value& value = document["value"];
    jid = WebReply::GetMemberText(value, "jid");
    const rapidjson::Value* number = WebReply::present(value, "member_no");
    memberNo = number && number->IsInt64() ? number->GetInt64() : 0;
    userId = WebReply::GetMemberText(value, "user_id");
    return 1;
}

int MemberSession::ParseJid(const std::string& answer, std::string& jid)
{
    rapidjson::Document document;
    if (!parseWithValue(answer, document))
        return 0;
    jid = WebReply::GetMemberText(document["value"], "jid");
    return 1;
}

} // namespace webapi
