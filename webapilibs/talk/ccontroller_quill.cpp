#include "ccontroller_quill.h"

namespace {

webapi::MemberSession::Options talkOptions()
{
    webapi::MemberSession::Options options;
    options.sendForceLogin = true;
    options.renewPolicy = webapi::RetryPolicy::RetryAll;
    options.limitSeconds = CController_Quill::kLimitSeconds;
    return options;
}

} // namespace

CController_Quill::CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                                     const std::string& passwordKey, const std::string& baseAddress)
    : MemberController(applicationKey, applicationSecret, passwordKey, baseAddress, talkOptions())
{
}

int CController_Quill::GetInfo(const std::string& accessToken, std::string& answer)
{
    if (accessToken.empty())
        return 0;
    return m_session.Info(accessToken, answer);
}

int CController_Quill::GetMemberInfo(const std::string& accessToken, std::string& jid, std::string& answer,
                                     long long& memberNo, std::string& userId)
{
    if (accessToken.empty())
        return 0;
    const int code = m_session.Info(accessToken, answer);
    if (code == 0)
        webapi::MemberSession::ParseMember(answer, jid, memberNo, userId);
    return code;
}

