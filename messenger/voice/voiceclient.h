#pragma once

#include "voiceclientowner.h"
#include "voicestartinfo.h"

#include "platform/voicelib/callback.h"
#include "platform/voicelib/engine.h"
#include "platform/voicelib/voicemodule.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace HV::Messenger {
struct LoginInfo;
}

// A room's link to the voice server: configures and starts the voice library, makes or joins
// the room's channel once the server has synchronised, turns the library's events into calls
// on its owner, and pumps the library from a 500 ms timer on the GUI thread. Whenever the voice
// chat ends (the own return to the root channel, a disconnection, an error that ends it, Stop,
// destruction) the library and the pump both stop, so no second session outlives a room.
//
// The library is the voice module's (platform/voicelib/voicemodule.h), loaded with the first use
// of lib(), which is what starting, the settings and the wizard do; a room that never talks
// never maps it. Without the module the library is one that starts nothing (Start reports
// Error::Unavailable to the owner) and lists no device.
class VoiceClient : public QObject, public HV::Voice::Callback
{
    Q_OBJECT

public:
    static constexpr int kPumpIntervalMs = 500;

    // module: where the voice module comes from; empty, the program's own library folders.
    explicit VoiceClient(std::function<HV::Voice::VoiceModule*()> module = {});
    ~VoiceClient() override;

    // False without an owner (nothing happens then) or when the library refuses to start (the
    // owner hears the code through OnVoiceError).
    bool Start(VoiceClientOwner* owner, bool join, const HV::Voice::DeviceInitInfo& devices, VoiceStartInfo info,
               const HV::Messenger::LoginInfo* login);
    // Leaves the room's channel; the return to the root channel then ends the voice chat.
    bool JoinRootChannel();
    // Ends the session at once: the library and the pump stop.
    void Stop();
    bool isRunning() const { return m_running; }
    bool isPumping() const { return m_timer.isActive(); }

    HV::Voice::DeviceList GetInputDevices() const;
    void SetMicVolume(unsigned volume);
    void SetSpeakerVolume(unsigned volume);
    unsigned GetMicVolume() const;
    unsigned GetSpeakerVolume() const;

    // The library, loaded at the first call.
    HV::Voice::Engine& lib();
    const HV::Voice::Engine& lib() const;
    // Whether the voice module could be loaded (loading it if not yet tried).
    bool available() const;
    unsigned ownSession() const { return m_ownSession; }
    const VoiceStartInfo& startInfo() const { return m_info; }

    // Error codes after which the voice chat goes on: the channel to join is gone (the room
    // makes it instead) and the speaker limit.
    static bool ErrorEndsVoice(int code);

public slots:
    void slot_OnTimeout();

private:
    void OnError(int code) override;
    void OnConnect() override;
    void OnDisconnect(int reason) override;
    void OnServerSync(unsigned ownSession) override;
    void OnChannelRemoved(const HV::Voice::Channel& channel) override;
    void OnUserState(const HV::Voice::User& user) override;
    void OnUserRemoved(const HV::Voice::User& user) override;
    void OnUserSelfMute(const HV::Voice::User& user) override;
    void OnUserSelfDeaf(const HV::Voice::User& user) override;
    void OnUserSpeakAbility(const HV::Voice::User& user) override;
    void OnUserInputDevice(const HV::Voice::User& user) override;
    void OnChangedOutputDeviceList() override;
    void OnChangedInputDeviceList() override;

    void ownUserEntered(const HV::Voice::User& user);
    void ownUserLeft();
    void trustConfiguredServers(HV::Voice::Engine& lib) const;
    HV::Voice::Engine& loaded() const;

    QTimer m_timer;
    unsigned m_ownSession = 0;
    VoiceClientOwner* m_owner = nullptr;
    bool m_join = false;
    bool m_channelRemoved = false;
    bool m_running = false;
    VoiceStartInfo m_info;
    bool m_hasIdentity = false;
    std::function<HV::Voice::VoiceModule*()> m_module;
    mutable bool m_available = false;
    mutable std::unique_ptr<HV::Voice::Engine> m_lib;
};
