#pragma once

#include "voicetypes.h"

#include <string>

namespace HV::Voice {

// The device settings a session starts with.
struct DeviceInitInfo
{
    AudioTransmitType transmitType = TransmitContinuous;
    std::wstring outputDeviceName;   // empty: the default output
    unsigned speakerVolume = 100;    // 0..100
    std::wstring inputDeviceName;    // empty: the default input
    unsigned micVolume = 100;        // 0..100
};

} // namespace HV::Voice
