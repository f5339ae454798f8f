#pragma once

#include "callback.h"
#include "deviceinitinfo.h"
#include "devicelist.h"
#include "memoryaudio.h"
#include "voicetypes.h"

#include <memory>
#include <string>

namespace HV::Voice {

class VoiceSession;

// The voice library: one voice server session with its audio. Used from one thread, which
// must run a Qt event loop; events reach the callback only inside ExecuteCallback.
class Lib
{
public:
    explicit Lib(Callback& callback);
    ~Lib();
    Lib(const Lib&) = delete;
    Lib& operator=(const Lib&) = delete;

    void SetServerInfo(const std::wstring& host, unsigned short port);
    // PEM certificates the server's certificate must chain to (a pinned self-made certificate
    // or a private CA); without any, the system's CA store decides. Never skipped.
    void SetTrustedCertificates(const std::string& pem);
    // The certificate and key (PEM) this client shows the server; servers let only a client
    // with one make channels. Empty clears it. False for unreadable PEM.
    bool SetClientIdentity(const std::string& certificatePem, const std::string& keyPem);
    // The server login: the user id is the name, the access token the password.
    void SetUserInfo(const std::wstring& userId, const std::wstring& accessToken,
                     const std::wstring& clientName);
    void SetDeviceInfo(const DeviceInitInfo& info);
    // Adds the memory device to both device lists, where tests and machines without sound
    // hardware record and play.
    void UseMemoryAudio(std::shared_ptr<MemoryAudio> audio);

    // 0: connecting; the outcome arrives as OnConnect/OnServerSync or OnError.
    ErrorCode Start();
    ErrorCode Stop();
    ErrorCode CreateChannel(const std::wstring& name);
    // 0 is the root channel, which leaves the room's channel.
    ErrorCode JoinChannel(unsigned channelId);
    void ExecuteCallback();

    void EnablePushToTalk(bool keyDown);
    AudioTransmitType GetAudioTransmitType() const;
    void SetAudioTransmitType(AudioTransmitType type);
    ErrorCode MuteSelf(bool mute);
    ErrorCode DeafSelf(bool deaf);
    // Speaking rights are the server's; both report the own state back by OnUserSpeakAbility.
    ErrorCode ReqSpeakAbility();
    ErrorCode TransferSpeakAbility(unsigned session);

    DeviceList GetInputDevices() const;
    DeviceList GetOutputDevices() const;
    std::wstring GetCurrentInputDevice() const;
    std::wstring GetCurrentOutputDevice() const;
    ErrorCode ChangeInputDevice(const std::wstring& name);
    ErrorCode ChangeOutputDevice(const std::wstring& name);
    void SetMicVolume(unsigned volume);
    void SetSpeakerVolume(unsigned volume);
    unsigned GetMicVolume() const;
    unsigned GetSpekerVolume() const;
    // Peak of the last recorded 20 ms, 0..32767.
    unsigned GetInputLevel() const;

private:
    Callback& m_callback;
    std::unique_ptr<VoiceSession> m_session;
};

} // namespace HV::Voice
