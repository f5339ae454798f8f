#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The client's usage-log collector: POST "/quarn" with the form field "log" holding one JSON
// record. Every request is recorded on the channel "usagelog" with the record parsed into
// RecordedRequest::json.
class UsageLogService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
