#pragma once

#include <string>

// A caller's usage record for the remote-log reporter (UTF-8 texts). SendLog fills the blank
// fields and writes them back here.
struct RemoteLogInfo
{
    std::string logType;        // "client" when empty
    std::string productCode;    // always set to "tirn7pc"
    std::string deviceId;       // the reporter's default device id when empty
    std::string user;           // the default user when empty
    std::string ip;             // the default ip when empty
    std::string actionTime;     // now, local time "%Y-%m-%d %H:%M:%S", when empty
    std::string actionCode;
    std::string reserved;       // never sent
    std::string clientVersion;  // "v0.0" when empty
    std::string clientOs;
    std::string graphic;
    std::string memory;
};
