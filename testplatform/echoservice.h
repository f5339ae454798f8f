#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The public-address echo: GET "/" answers the caller's address as plain text. The setting
// "publicIp" (state or "platform.json") replaces the address, so tests can tell it apart from
// 127.0.0.1. Requests are recorded on the channel "echo".
class EchoService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
