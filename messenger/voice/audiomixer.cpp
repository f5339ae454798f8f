#include "audiomixer.h"

#include <QString>

namespace {

std::string utf8(const std::wstring& name)
{
    return QString::fromStdWString(name).toStdString();
}

} // namespace

AudioMixer::AudioMixer(std::string server)
    : m_mixer(std::move(server))
{
}

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::SetMicVolume(const std::wstring& device, int percent)
{
    return m_mixer.SetInputVolume(utf8(device), percent);
}

int AudioMixer::GetMicVolume(const std::wstring& device) const
{
    return m_mixer.GetInputVolume(utf8(device));
}

bool AudioMixer::SetMicMute(const std::wstring& device, bool mute)
{
    return m_mixer.SetInputMute(utf8(device), mute);
}

bool AudioMixer::GetMicMute(const std::wstring& device) const
{
    return m_mixer.GetInputMute(utf8(device));
}

bool AudioMixer::SetSpeakerMasterVolume(const std::wstring& device, int percent)
{
    return m_mixer.SetOutputVolume(utf8(device), percent);
}

int AudioMixer::GetSpeakerMasterVolume(const std::wstring& device) const
{
    return m_mixer.GetOutputVolume(utf8(device));
}

bool AudioMixer::SetSpeakerMasterMute(const std::wstring& device, bool mute)
{
    if (!m_mixer.SetOutputMute(utf8(device), mute))
        return false;
    if (m_mixer.GetStreamMute() != mute)
        m_mixer.SetStreamMute(mute);
    return true;
}

bool AudioMixer::GetSpeakerMasterMute(const std::wstring& device) const
{
    return m_mixer.GetOutputMute(utf8(device));
}

bool AudioMixer::SetSpeakerVolume(const std::wstring&, int percent)
{
    return m_mixer.SetStreamVolume(percent);
}

int AudioMixer::GetSpeakerVolume(const std::wstring&) const
{
    return m_mixer.GetStreamVolume();
}

bool AudioMixer::SetSpeakerMute(const std::wstring& device, bool mute)
{
    if (mute)
        return m_mixer.SetStreamMute(true);
    return SetSpeakerMasterMute(device, false);
}

bool AudioMixer::GetSpeakerMute(const std::wstring&) const
{
    return m_mixer.GetStreamMute();
}
