#pragma once

#include "callback.h"
#include "engine.h"

#include <memory>
#include <string>

namespace HV::Voice {

class VoiceSession;

// The voice library: one voice server session with its audio, the engine the voice module hands
// out. Used from one thread, which must run a Qt event loop; events reach the callback only
// inside ExecuteCallback.
class Lib final : public Engine
{
public:
    explicit Lib(Callback& callback);
    ~Lib() override;
    Lib(const Lib&) = delete;
    Lib& operator=(const Lib&) = delete;

    void SetServerInfo(const std::wstring& host, unsigned short port) override;
    void SetTrustedCertificates(const std::string& pem) override;
    bool SetClientIdentity(const std::string& certificatePem, const std::string& keyPem) override;
    void SetUserInfo(const std::wstring& userId, const std::wstring& accessToken,
                     const std::wstring& clientName) override;
    void SetDeviceInfo(const DeviceInitInfo& info) override;
    void UseMemoryAudio(std::shared_ptr<MemoryAudio> audio) override;

    ErrorCode Start() override;
    ErrorCode Stop() override;
    ErrorCode CreateChannel(const std::wstring& name) override;
    ErrorCode JoinChannel(unsigned channelId) override;
    void ExecuteCallback() override;

    void EnablePushToTalk(bool keyDown) override;
    AudioTransmitType GetAudioTransmitType() const override;
    void SetAudioTransmitType(AudioTransmitType type) override;
    ErrorCode MuteSelf(bool mute) override;
    ErrorCode DeafSelf(bool deaf) override;
    ErrorCode ReqSpeakAbility() override;
    ErrorCode TransferSpeakAbility(unsigned session) override;

    DeviceList GetInputDevices() const override;
    DeviceList GetOutputDevices() const override;
    std::wstring GetCurrentInputDevice() const override;
    std::wstring GetCurrentOutputDevice() const override;
    ErrorCode ChangeInputDevice(const std::wstring& name) override;
    ErrorCode ChangeOutputDevice(const std::wstring& name) override;
    void SetMicVolume(unsigned volume) override;
    void SetSpeakerVolume(unsigned volume) override;
    unsigned GetMicVolume() const override;
    unsigned GetSpekerVolume() const override;
    unsigned GetInputLevel() const override;

private:
    Callback& m_callback;
    std::unique_ptr<VoiceSession> m_session;
};

} // namespace HV::Voice
