#pragma once

#include <string>

namespace HV::Mixer {

// The sound system's own volume and mute of a capture device, a playback device and this
// program's playback streams, through PulseAudio. A device is named as the voice library lists
// it: a sound-system device name, or text found in a device's description; an empty or unknown
// name stands for the default device. Each call talks to the sound server and waits for the
// answer at most timeoutMs; set operations answer false and get operations 0 / false when the
// server cannot be reached or refuses. Volumes are whole percent, 0..100.
class SystemMixer
{
public:
    // server: a PulseAudio server address ("unix:/path/native"); empty: the one libpulse finds
    // itself (PULSE_SERVER, the user's runtime folder).
    explicit SystemMixer(std::string server = {}, int timeoutMs = 2000);

    bool SetInputVolume(const std::string& device, int percent);
    int GetInputVolume(const std::string& device) const;
    bool SetInputMute(const std::string& device, bool mute);
    bool GetInputMute(const std::string& device) const;

    bool SetOutputVolume(const std::string& device, int percent);
    int GetOutputVolume(const std::string& device) const;
    bool SetOutputMute(const std::string& device, bool mute);
    bool GetOutputMute(const std::string& device) const;

    // This process's playback streams; false / 0 while the program plays nothing.
    bool SetStreamVolume(int percent);
    int GetStreamVolume() const;
    bool SetStreamMute(bool mute);
    bool GetStreamMute() const;

    // Whole percent to the sound system's volume and back; a percent set reads back unchanged.
    static unsigned toVolume(int percent);
    static int toPercent(unsigned volume);

private:
    std::string m_server;
    int m_timeoutMs;
};

} // namespace HV::Mixer
