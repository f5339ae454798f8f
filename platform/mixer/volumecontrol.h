#pragma once

#include <string>

namespace HV::Mixer {

// The sound system's own volume and mute of a capture device, a playback device and this
// program's playback streams, as SystemMixer (systemmixer.h) keeps them; the mixer module hands
// it out, so only a process that asks maps PulseAudio. Volumes are whole percent, 0..100; set
// operations answer false and get operations 0 / false when the sound server cannot be reached.
class VolumeControl
{
public:
    virtual ~VolumeControl() = default;

    virtual bool SetInputVolume(const std::string& device, int percent) = 0;
    virtual int GetInputVolume(const std::string& device) const = 0;
    virtual bool SetInputMute(const std::string& device, bool mute) = 0;
    virtual bool GetInputMute(const std::string& device) const = 0;

    virtual bool SetOutputVolume(const std::string& device, int percent) = 0;
    virtual int GetOutputVolume(const std::string& device) const = 0;
    virtual bool SetOutputMute(const std::string& device, bool mute) = 0;
    virtual bool GetOutputMute(const std::string& device) const = 0;

    // This process's playback streams on the playback device named; false / 0 while the
    // program plays nothing there, or when the name reaches no device.
    virtual bool SetStreamVolume(const std::string& device, int percent) = 0;
    virtual int GetStreamVolume(const std::string& device) const = 0;
    virtual bool SetStreamMute(const std::string& device, bool mute) = 0;
    virtual bool GetStreamMute(const std::string& device) const = 0;
};

} // namespace HV::Mixer
