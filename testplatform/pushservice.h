#pragma once

#include "testplatform/service.h"

namespace testplatform {

// Push messages waiting for a member until the messenger channel hands them on: a test queues
// them with POST "/__test/push" ({"member_no", "text"}), the channel's stand-in takes the
// member's queue with GET "/push/v1.0/pending" (access_token), which empties it. Queues live
// in the state key "pushQueue"; takings are recorded on the channel "push".
class PushService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
