#pragma once

#include "deviceinitinfo.h"
#include "devicelist.h"
#include "memoryaudio.h"
#include "voicetypes.h"

#include <memory>
#include <string>

namespace HV::Voice {

// One voice server session with its audio, as its users see it. The session itself (Lib, with
// protobuf, Opus and Qt Multimedia) lives in the voice module, so only a process that uses voice
// maps it (VoiceModuleLoader). Used from one thread, which must run a Qt event loop; events reach
// the callback only inside ExecuteCallback.
class Engine
{
public:
    virtual ~Engine() = default;

    virtual void SetServerInfo(const std::wstring& host, unsigned short port) = 0;
    // PEM certificates the server's certificate must chain to (a pinned self-made certificate
    // or a private CA); without any, the system's CA store decides. Never skipped.
    virtual void SetTrustedCertificates(const std::string& pem) = 0;
    // The certificate and key (PEM) this client shows the server; servers let only a client
    // with one make channels. Empty clears it. False for unreadable PEM.
    virtual bool SetClientIdentity(const std::string& certificatePem, const std::string& keyPem) = 0;
    // The server login: the user id is the name, the access token the password.
    virtual void SetUserInfo(const std::wstring& userId, const std::wstring& accessToken,
                             const std::wstring& clientName) = 0;
    virtual void SetDeviceInfo(const DeviceInitInfo& info) = 0;
    // Adds the memory device to both device lists, where tests and machines without sound
    // hardware record and play.
    virtual void UseMemoryAudio(std::shared_ptr<MemoryAudio> audio) = 0;

    // 0: connecting; the outcome arrives as OnConnect/OnServerSync or OnError.
    virtual ErrorCode Start() = 0;
    virtual ErrorCode Stop() = 0;
    virtual ErrorCode CreateChannel(const std::wstring& name) = 0;
    // 0 is the root channel, which leaves the room's channel.
    virtual ErrorCode JoinChannel(unsigned channelId) = 0;
    virtual void ExecuteCallback() = 0;

    virtual void EnablePushToTalk(bool keyDown) = 0;
    virtual AudioTransmitType GetAudioTransmitType() const = 0;
    virtual void SetAudioTransmitType(AudioTransmitType type) = 0;
    virtual ErrorCode MuteSelf(bool mute) = 0;
    virtual ErrorCode DeafSelf(bool deaf) = 0;
    // Speaking rights are the server's; both report the own state back by OnUserSpeakAbility.
    virtual ErrorCode ReqSpeakAbility() = 0;
    virtual ErrorCode TransferSpeakAbility(unsigned session) = 0;

    virtual DeviceList GetInputDevices() const = 0;
    virtual DeviceList GetOutputDevices() const = 0;
    virtual std::wstring GetCurrentInputDevice() const = 0;
    virtual std::wstring GetCurrentOutputDevice() const = 0;
    virtual ErrorCode ChangeInputDevice(const std::wstring& name) = 0;
    virtual ErrorCode ChangeOutputDevice(const std::wstring& name) = 0;
    virtual void SetMicVolume(unsigned volume) = 0;
    virtual void SetSpeakerVolume(unsigned volume) = 0;
    virtual unsigned GetMicVolume() const = 0;
    virtual unsigned GetSpekerVolume() const = 0;
    // Peak of the last recorded 20 ms, 0..32767.
    virtual unsigned GetInputLevel() const = 0;
};

} // namespace HV::Voice
