#pragma once

namespace httplib {
class Server;
}

namespace testplatform {

class TestPlatform;

// One family of the platform's web services. The platform installs every service on both its
// HTTP and its HTTPS server, so install() runs twice and must not keep per-server state.
// Handlers run on the servers' worker threads: reach shared data only through the platform's
// Fixtures and Recorder, which are thread-safe.
class Service
{
public:
    virtual ~Service() = default;
    virtual void install(httplib::Server& server, TestPlatform& platform) = 0;
};

} // namespace testplatform
