#pragma once

#include <string>

namespace HV::Voice {

// One participant on the voice server as last reported; a copy travels with each event.
class User
{
public:
    unsigned GetSession() const { return session; }
    std::wstring GetName() const { return name; }
    unsigned GetCurrentChannel() const { return currentChannel; }   // 0 = root channel
    unsigned GetPreviousChannel() const { return previousChannel; }
    bool GetSelfMute() const { return selfMute; }
    bool GetSelfDeaf() const { return selfDeaf; }
    // False while the server mutes or suppresses the user.
    bool GetSpeakAbility() const { return !serverMute && !suppressed; }
    bool HasInputDevice() const { return inputDevice; }

    unsigned session = 0;
    std::wstring name;
    unsigned currentChannel = 0;
    unsigned previousChannel = 0;
    bool selfMute = false;
    bool selfDeaf = false;
    bool serverMute = false;
    bool suppressed = false;
    bool inputDevice = true;
};

} // namespace HV::Voice
