#include "ccontroller_quill.h"

namespace {

webapi::MemberSession::Options verifyOptions()
{
    webapi::MemberSession::Options options;
    options.sendForceLogin = false;
    options.renewPolicy = webapi::RetryPolicy::Single;
    options.limitSeconds = CController_Quill::kLimitSeconds;
    return options;
}

} // namespace

CController_Quill::CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                                     const std::string& passwordKey, const std::string& baseAddress)
    : MemberController(applicationKey, applicationSecret, passwordKey, baseAddress, verifyOptions())
{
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

