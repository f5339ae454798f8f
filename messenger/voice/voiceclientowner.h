#pragma once

#include <QString>

// What a voice client tells the room it runs voice chat for. Every call comes on the GUI
// thread, from inside the voice client's pump. User names are the members' user ids.
class VoiceClientOwner
{
public:
    virtual ~VoiceClientOwner() = default;

    virtual void OnVoiceError(int code) = 0;
    virtual void OnVoiceDisconnected(int code) = 0;
    // The own session entered the channel it joined, or the one it made.
    virtual void OnVoiceJoined(unsigned session, bool speakAbility, bool hasInputDevice) = 0;
    virtual void OnVoiceChannelCreated(unsigned session, unsigned channelId, bool speakAbility, bool hasInputDevice) = 0;
    virtual void OnVoiceUserState(const QString& name, unsigned session, bool speakAbility, bool hasInputDevice) = 0;
    virtual void OnVoiceUserRemoved(const QString& name) = 0;
    virtual void OnVoiceSelfMute(bool mute) = 0;
    virtual void OnVoiceSelfDeaf(bool deaf) = 0;
    // Another member's own mute, as the voice server reports it (also when the member enters).
    virtual void OnVoiceMemberMute(const QString& name, bool mute) = 0;
    virtual void OnVoiceSpeakAbility(const QString& name, bool speakAbility) = 0;
    virtual void OnVoiceInputDevice(const QString& name, bool hasInputDevice) = 0;
    virtual void OnVoiceInputDevicesChanged() = 0;
    virtual void OnVoiceOutputDevicesChanged() = 0;
    // The own session left; the channel is gone, or (buttonState 1) still there, or (0) voice
    // ended by an error or a disconnection.
    virtual void OnVoiceChannelRemoved() = 0;
    virtual void EndVoiceChat(int buttonState) = 0;
};
