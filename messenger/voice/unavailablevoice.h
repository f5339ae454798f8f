#pragma once

#include "platform/voicelib/engine.h"

// The voice engine of a process whose voice module cannot be loaded: it starts no session
// (Start answers Error::Unavailable, which the room reports), lists no device and keeps only the
// settings it is given, so every caller goes on as on a machine without sound devices.
class UnavailableVoice final : public HV::Voice::Engine
{
public:
    void SetServerInfo(const std::wstring&, unsigned short) override {}
    void SetTrustedCertificates(const std::string&) override {}
    bool SetClientIdentity(const std::string&, const std::string&) override { return false; }
    void SetUserInfo(const std::wstring&, const std::wstring&, const std::wstring&) override {}
    void SetDeviceInfo(const HV::Voice::DeviceInitInfo& info) override;
    void UseMemoryAudio(std::shared_ptr<HV::Voice::MemoryAudio>) override {}

    HV::Voice::ErrorCode Start() override { return HV::Voice::Error::Unavailable; }
    HV::Voice::ErrorCode Stop() override { return HV::Voice::Error::Success; }
    HV::Voice::ErrorCode CreateChannel(const std::wstring&) override { return HV::Voice::Error::Unavailable; }
    HV::Voice::ErrorCode JoinChannel(unsigned) override { return HV::Voice::Error::Unavailable; }
    void ExecuteCallback() override {}

    void EnablePushToTalk(bool) override {}
    HV::Voice::AudioTransmitType GetAudioTransmitType() const override { return m_devices.transmitType; }
    void SetAudioTransmitType(HV::Voice::AudioTransmitType type) override { m_devices.transmitType = type; }
    HV::Voice::ErrorCode MuteSelf(bool) override { return HV::Voice::Error::Unavailable; }
    HV::Voice::ErrorCode DeafSelf(bool) override { return HV::Voice::Error::Unavailable; }
    HV::Voice::ErrorCode ReqSpeakAbility() override { return HV::Voice::Error::Unavailable; }
    HV::Voice::ErrorCode TransferSpeakAbility(unsigned) override { return HV::Voice::Error::Unavailable; }

    HV::Voice::DeviceList GetInputDevices() const override { return {}; }
    HV::Voice::DeviceList GetOutputDevices() const override { return {}; }
    std::wstring GetCurrentInputDevice() const override { return {}; }
    std::wstring GetCurrentOutputDevice() const override { return {}; }
    HV::Voice::ErrorCode ChangeInputDevice(const std::wstring&) override { return HV::Voice::Error::NoSuchDevice; }
    HV::Voice::ErrorCode ChangeOutputDevice(const std::wstring&) override { return HV::Voice::Error::NoSuchDevice; }
    void SetMicVolume(unsigned volume) override { m_devices.micVolume = volume; }
    void SetSpeakerVolume(unsigned volume) override { m_devices.speakerVolume = volume; }
    unsigned GetMicVolume() const override { return m_devices.micVolume; }
    unsigned GetSpekerVolume() const override { return m_devices.speakerVolume; }
    unsigned GetInputLevel() const override { return 0; }

private:
    HV::Voice::DeviceInitInfo m_devices;
};
