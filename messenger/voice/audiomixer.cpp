#include "audiomixer.h"

#include "platform/mixer/mixermoduleloader.h"

#include <QString>

namespace {

// The first call waits at most this long for the sound server.
constexpr int kConnectTimeoutMs = 2000;

std::string utf8(const std::wstring& name)
{
    return QString::fromStdWString(name).toStdString();
}

} // namespace

AudioMixer::AudioMixer(std::string server)
    : m_server(std::move(server))
{
}

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer mixer;
    return mixer;
}

HV::Mixer::VolumeControl* AudioMixer::mixer() const
{
    if (!m_tried) {
        m_tried = true;
        if (HV::Mixer::MixerModule* module = HV::Mixer::MixerModuleLoader::module())
            m_mixer = module->create(m_server, kConnectTimeoutMs);
    }
    return m_mixer.get();
}

bool AudioMixer::SetMicVolume(const std::wstring& device, int percent)
{
    HV::Mixer::VolumeControl* const system = mixer();
    return system && system->SetInputVolume(utf8(device), percent);
}

int AudioMixer::GetMicVolume(const std::wstring& device) const
{
    const HV::Mixer::VolumeControl* const system = mixer();
    return system ? system->GetInputVolume(utf8(device)) : 0;
}

bool AudioMixer::SetMicMute(const std::wstring& device, bool mute)
{
    HV::Mixer::VolumeControl* const system = mixer();
    return system && system->SetInputMute(utf8(device), mute);
}

bool AudioMixer::GetMicMute(const std::wstring& device) const
{
    const HV::Mixer::VolumeControl* const system = mixer();
    return system && system->GetInputMute(utf8(device));
}

bool AudioMixer::SetSpeakerMasterVolume(const std::wstring& device, int percent)
{
    HV::Mixer::VolumeControl* const system = mixer();
    return system && system->SetOutputVolume(utf8(device), percent);
}

int AudioMixer::GetSpeakerMasterVolume(const std::wstring& device) const
{
    const HV::Mixer::VolumeControl* const system = mixer();
    return system ? system->GetOutputVolume(utf8(device)) : 0;
}

bool AudioMixer::SetSpeakerMasterMute(const std::wstring& device, bool mute)
{
    HV::Mixer::VolumeControl* const system = mixer();
    if (!system || !system->SetOutputMute(utf8(device), mute))
        return false;
    if (system->GetStreamMute(utf8(device)) != mute)
        system->SetStreamMute(utf8(device), mute);
    return true;
}

bool AudioMixer::GetSpeakerMasterMute(const std::wstring& device) const
{
    const HV::Mixer::VolumeControl* const system = mixer();
    return system && system->GetOutputMute(utf8(device));
}

bool AudioMixer::SetSpeakerVolume(const std::wstring& device, int percent)
{
    HV::Mixer::VolumeControl* const system = mixer();
    return system && system->SetStreamVolume(utf8(device), percent);
}

int AudioMixer::GetSpeakerVolume(const std::wstring& device) const
{
    const HV::Mixer::VolumeControl* const system = mixer();
    return system ? system->GetStreamVolume(utf8(device)) : 0;
}

bool AudioMixer::SetSpeakerMute(const std::wstring& device, bool mute)
{
    if (mute) {
        HV::Mixer::VolumeControl* const system = mixer();
        return system && system->SetStreamMute(utf8(device), true);
    }
    return SetSpeakerMasterMute(device, false);
}

bool AudioMixer::GetSpeakerMute(const std::wstring& device) const
{
    const HV::Mixer::VolumeControl* const system = mixer();
    return system && system->GetStreamMute(utf8(device));
}
