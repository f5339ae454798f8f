#pragma once

#include "webapilibs/verify/iwebcontroller.h"

#include "webapilibs/common/membercontroller.h"

#include <string>

// The verify library's member web controller over the member API below "/oauth/api".
class CController_Quill : public webapi::MemberController<IWebController>
{
public:
    CController_Quill(const std::string& applicationKey, const std::string& applicationSecret,
                      const std::string& passwordKey, const std::string& baseAddress);

    int GetJid(const std::string& accessToken, std::string& jid, std::string& answer) override;

    static constexpr int kLimitSeconds = 10;
};
