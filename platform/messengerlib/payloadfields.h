#pragma once

#include "syspayload.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace HV {
namespace Messenger {

// The fields a received system payload carries for the game presence, screenshots, voice
// invitations and P2P data, each taken through its length bound as the callbacks get them.
// Apart from the session so that what a peer sends is read the same way everywhere.
class PayloadFields
{
public:
    struct GamePresence
    {
        QString title, code, status;
    };
    struct Screenshot
    {
        std::string count;  // the number of addresses, as text
        std::string time;
        std::vector<std::wstring> urls;
    };
    struct VoiceInvite
    {
        std::string room, host, port, channel;
        std::wstring text;
    };
    struct VoiceInfo
    {
        std::string host;
        unsigned short port = 0;
    };

    static GamePresence gamePresence(const SysPayload& payload);
    // Each address cut to urlLimit characters.
    static Screenshot screenshot(const SysPayload& payload, int urlLimit);
    static VoiceInvite voiceInvite(const SysPayload& payload);
    // The voice room a "voicecancel" withdraws.
    static std::string voiceRoom(const SysPayload& payload);
    // Nothing for a port beyond 65535.
    static std::optional<VoiceInfo> voiceInfo(const SysPayload& payload);
    // The decoded "data" field; nothing when it holds more than one P2P message (65535 bytes).
    static std::optional<std::string> p2pData(const SysPayload& payload);
};

} // namespace Messenger
} // namespace HV
