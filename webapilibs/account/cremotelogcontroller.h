#pragma once

#include "webapilibs/account/remotelogextra.h"
#include "webapilibs/account/remoteloginfo.h"

#include <string>

#ifndef HVWEBAPI_EXPORT
#define HVWEBAPI_EXPORT __attribute__((visibility("default")))
#endif

// The usage-log reporter of hvwebapi: fills a record's blanks, writes it as compact JSON and
// posts it as the form field "log" without waiting for the answer. The order of the virtual
// operations is part of the library's interface.
class CRemoteLogController
{
public:
    // collectorBase: the collector's origin; records go to collectorBase + "/quarn".
    explicit CRemoteLogController(const std::string& collectorBase);
    virtual ~CRemoteLogController();

    virtual void SendLog(RemoteLogInfo& info, RemoteLogExtra& extra);
    virtual void SetUser(std::string user);
    virtual void SetIp(std::string ip);
    virtual void SetDeviceId(std::string deviceId);

    // Fills the blanks of info as SendLog does and returns the JSON text it would send.
    std::string prepare(RemoteLogInfo& info, const RemoteLogExtra& extra) const;

    static constexpr int kPort = 80;
    static constexpr int kLimitSeconds = 1;

private:
    static std::string localTimeNow();

    std::string m_deviceId;
    std::string m_user;
    std::string m_ip;
    std::string m_collectorUrl;
};

extern "C" {
// The process's single reporter, made on the first call; never delete it.
HVWEBAPI_EXPORT CRemoteLogController* HVRemoteLog();
}
