#pragma once

#include "testplatform/service.h"

namespace testplatform {

// Routes for tests running in another process: what was recorded, and the state overlay.
//   GET    /__test/records?channel=NAME   JSON array of the channel's records
//   DELETE /__test/records?channel=NAME   forgets them
//   GET    /__test/state?key=KEY          {"key": KEY, "value": ...}
//   POST   /__test/state                  JSON object; each member is stored as one key
class ControlService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
