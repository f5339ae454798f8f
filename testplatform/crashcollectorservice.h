#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The crash collector: POST "/upload" with one report as the body. Every request is recorded
// on the channel "crashupload" (the report's bytes in RecordedRequest::body).
class CrashCollectorService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
