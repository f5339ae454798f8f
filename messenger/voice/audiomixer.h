#pragma once

#include "platform/mixer/volumecontrol.h"

#include <memory>
#include <string>

// The system volume and mute of the sound devices the voice library uses, named as the library
// names them, and of this program's own playback. A speaker name that reaches no device fails;
// a microphone name that reaches none stands for the default microphone, recorded under that
// name. Volumes are whole percent. Calls never wait for the sound server: they read the state
// the mixer's own connection keeps and send changes in the background. GUI thread only; one
// for the process (Instance), as the voice settings, the wizard and the member rows share it.
// The system mixer is the mixer module's, loaded with the first call; without it every set
// answers false and every get 0 / false (logged once).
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

    // This program's own playback on the device; false while it plays nothing there.
    bool SetSpeakerVolume(const std::wstring& device, int percent);
    int GetSpeakerVolume(const std::wstring& device) const;
    // Unmuting also unmutes the device, so the program is heard again.
    bool SetSpeakerMute(const std::wstring& device, bool mute);
    bool GetSpeakerMute(const std::wstring& device) const;

private:
    // The module's mixer, made at the first call; null when the module cannot be had.
    HV::Mixer::VolumeControl* mixer() const;

    std::string m_server;
    mutable bool m_tried = false;
    mutable std::unique_ptr<HV::Mixer::VolumeControl> m_mixer;
};
