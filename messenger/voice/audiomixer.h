#pragma once

#include "platform/mixer/systemmixer.h"

#include <string>

// The system volume and mute of the sound devices the voice library uses, named as the library
// names them (an unknown name, such as the memory device's, reaches the system's default
// device), and of this program's own playback. Volumes are whole percent. GUI thread only; one
// for the process (Instance), as the voice settings, the wizard and the member rows share it.
class AudioMixer
{
public:
    // server: the sound server to use; empty, the one the system names.
    explicit AudioMixer(std::string server = {});
    static AudioMixer& Instance();

    bool SetMicVolume(const std::wstring& device, int percent);
    int GetMicVolume(const std::wstring& device) const;
    bool SetMicMute(const std::wstring& device, bool mute);
    bool GetMicMute(const std::wstring& device) const;

    bool SetSpeakerMasterVolume(const std::wstring& device, int percent);
    int GetSpeakerMasterVolume(const std::wstring& device) const;
    // Mutes or unmutes the device, and this program's playback with it.
    bool SetSpeakerMasterMute(const std::wstring& device, bool mute);
    bool GetSpeakerMasterMute(const std::wstring& device) const;

    // This program's own playback; false while it plays nothing.
    bool SetSpeakerVolume(const std::wstring& device, int percent);
    int GetSpeakerVolume(const std::wstring& device) const;
    // Unmuting also unmutes the device, so the program is heard again.
    bool SetSpeakerMute(const std::wstring& device, bool mute);
    bool GetSpeakerMute(const std::wstring& device) const;

private:
    HV::Mixer::SystemMixer m_mixer;
};
