#pragma once

#include "service.h"

namespace testplatform {

// What the messenger server (Prosody with our auth module) asks the platform: whether an
// access token is live and belongs to a member, and who the members are. Routes:
//  POST /msg/v1.0/xmpp/auth    form user, server, token → {nickname, profile_img}; 401 otherwise
//  POST /msg/v1.0/xmpp/members form server [, user] → [{user, nickname, profile_img}]; 404 when
//                              a named user is unknown
//  POST /msg/v1.0/xmpp/notices form server → [{to, type, fields}]: the messenger service's
//                              queued notices for members of that server (they leave the queue)
// A member's XMPP user name is the part of the account's jid before "@"; server is the part after.
class XmppService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
