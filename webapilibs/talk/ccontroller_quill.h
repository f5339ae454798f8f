#pragma once

#include "webapilibs/talk/iwebcontroller.h"

#include "webapilibs/common/membercontroller.h"

#include <string>

// The talk library's member web controller over the member API below "/oauth/api".
class CController_Quill : public webapi::MemberController<IWebController>
{
public:
    CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                      const std::string& passwordKey, const std::string& baseAddress);

    int GetInfo(const std::string& accessToken, std::string& answer) override;
    int GetMemberInfo(const std::string& accessToken, std::string& jid, std::string& answer, long long& memberNo,
                      std::string& userId) override;

    static constexpr int kLimitSeconds = 5;
};
