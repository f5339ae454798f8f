#pragma once

#include <string>

// The context of every usage-log record of the talk library (UTF-8 texts, copied by value).
// The first nine fields form the common block; the last four are reserved and never sent.
struct DMLogInfo
{
    std::string logType = "messenger";
    std::string deviceId;
    std::string user;
    std::string ip = "127.0.0.1";  // kept for callers; records carry the address measured at send time
    std::string accessToken;
    std::string messageVersion = "1.0";
    std::string os;
    std::string graphic;
    std::string memory;
    std::string reserved1;
    std::string reserved2;
    std::string reserved3;
    std::string reserved4;
};
