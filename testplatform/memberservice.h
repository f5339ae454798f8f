#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The member API: profiles, the signed-in member's information, language, block information,
// a game's additional terms and free purchases. Recorded on the channel "member".
class MemberService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
