#pragma once

#include "channel.h"
#include "user.h"

namespace HV::Voice {

// Receives the library's events, only inside Lib::ExecuteCallback on the caller's thread.
// Every slot does nothing unless overridden.
class Callback
{
public:
    virtual ~Callback();
    virtual void OnError(int /*code*/) {}
    virtual void OnConnect() {}
    virtual void OnDisconnect(int /*reason*/) {}
    virtual void OnServerSync(unsigned /*ownSession*/) {}
    virtual void OnChannelState(const Channel& /*channel*/) {}
    virtual void OnChannelRemoved(const Channel& /*channel*/) {}
    virtual void OnUserState(const User& /*user*/) {}
    virtual void OnUserRemoved(const User& /*user*/) {}
    virtual void OnUserStats(unsigned /*good*/, unsigned /*late*/, unsigned /*lost*/,
                             float /*pingAverage*/, float /*pingVariance*/, float /*reserved*/) {}
    virtual void OnStartSpeech(unsigned /*session*/) {}
    virtual void OnStopSpeech(unsigned /*session*/) {}
    virtual void OnUserSelfMute(const User& /*user*/) {}
    virtual void OnUserSelfDeaf(const User& /*user*/) {}
    virtual void OnUserSpeakAbility(const User& /*user*/) {}
    virtual void OnUserInputDevice(const User& /*user*/) {}
    virtual void OnChangedOutputDeviceList() {}
    virtual void OnChangedInputDeviceList() {}
    virtual void OnChangedCurrentOutputDevice() {}
    virtual void OnChangedCurrentInputDevice() {}
};

} // namespace HV::Voice
