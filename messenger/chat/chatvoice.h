#pragma once

#include "chatmanager.h"
#include "voicemembertable.h"

#include "messenger/voice/voiceclient.h"
#include "messenger/voice/voiceclientowner.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>
#include <string>

class ChatRoom;
class QWidget;
class VoiceButton;
namespace HV::MessengerUI {
class HVMsgLibInterface;
}

// A chat room's voice chat, kept in the room's voice fields: where its voice server comes from, how the voice button starts,
// joins and leaves the room's channel, what the voice client's events change in the member
// rows and the conversation, the invitations to the room's members, the first-use audio
// wizard, the voice settings and push-to-talk. At most one room of the messenger runs voice
// chat (the room registry's voice room). The chat window owns one and draws what it holds.
class ChatVoice : public QObject, public VoiceClientOwner
{
    Q_OBJECT

public:
    // How long a room closed during voice chat waits for the server to report the end.
    static constexpr int kCloseWaitMs = 5000;
    using Asker = std::function<int(const QString& text, int type, const QString& title)>;

    ChatVoice(ChatRoom* room, HV::MessengerUI::HVMsgLibInterface* bridge, QWidget* window = nullptr);
    ~ChatVoice() override;

    // The stored device settings, as far as the library has those devices (read again at each
    // voice start, since asking loads the voice library); then, at construction, the room's voice
    // server from the member's own messenger server (host and port of its external-services
    // answer, which the room registry keeps).
    void LoadVoiceDeviceInfo();
    void SyncVoiceServerInfo(const VoiceServerInfo& own);
    void SyncVoiceServerInfo() { SyncVoiceServerInfo(ChatManager::Instance()->GetVoiceServerInfo().second); }

    // The voice button's click.
    void slot_OnVoice();
    // The room's close button: true when the room may close now; otherwise it closes once the
    // voice chat has ended, or after kCloseWaitMs at the latest (signal_QuitRoom).
    bool RequestExit();
    // The member already agreed to close the room during voice chat: leave the channel and
    // close once the voice chat has ended, or after kCloseWaitMs at the latest.
    void LeaveForClose();
    // The messenger closes every popup: voice ends at once, then the room closes.
    void StopVoiceChat();
    void ShowVoiceSetting();
    // The stored settings become the session's: volumes, transmit type, the push-to-talk key.
    void ApplyVoiceConfig();
    void EnablePushToTalk(bool keyDown);
    // To the members named by their jids.
    void PostVoiceInvitation(const std::list<std::string>& jids, unsigned channelId, const QString& text);

    int GetVoiceButtonState() const;
    void SetVoiceButtonState(int state);
    bool buttonEnabled() const { return m_buttonEnabled; }
    void attachButton(VoiceButton* button);
    void setAsker(Asker asker) { m_ask = std::move(asker); }

    bool voiceRunning() const;
    bool closingWithVoice() const { return m_closingWithVoice; }
    const VoiceMemberTable& members() const { return m_members; }
    VoiceClient& client() { return *m_client; }
    QString voiceHost() const;
    quint16 voicePort() const;
    unsigned channelId() const;
    QString channelName() const { return m_channelName; }
    void setChannelName(const QString& name) { m_channelName = name; }
    const HV::Voice::DeviceInitInfo& deviceInfo() const { return m_devices; }

    // VoiceClientOwner
    void OnVoiceError(int code) override;
    void OnVoiceDisconnected(int code) override;
    void OnVoiceJoined(unsigned session, bool speakAbility, bool hasInputDevice) override;
    void OnVoiceChannelCreated(unsigned session, unsigned channelId, bool speakAbility, bool hasInputDevice) override;
    void OnVoiceUserState(const QString& name, unsigned session, bool speakAbility, bool hasInputDevice) override;
    void OnVoiceUserRemoved(const QString& name) override;
    void OnVoiceSelfMute(bool mute) override;
    void OnVoiceSelfDeaf(bool deaf) override;
    void OnVoiceMemberMute(const QString& name, bool mute) override;
    void OnVoiceSpeakAbility(const QString& name, bool speakAbility) override;
    void OnVoiceInputDevice(const QString& name, bool hasInputDevice) override;
    void OnVoiceInputDevicesChanged() override;
    void OnVoiceOutputDevicesChanged() override;
    void OnVoiceChannelRemoved() override;
    void EndVoiceChat(int buttonState) override;

signals:
    void signal_MembersChanged();
    void signal_VoiceButtonChanged(int state, bool enabled);
    void signal_QuitRoom();

private:
    void syncMembers();
    QString ownUserId() const;
    void markOwnRow(unsigned session, bool speakAbility, bool hasInputDevice);
    void enterVoice(const QString& userId, unsigned session, bool speakAbility, bool hasInputDevice);
    void voiceEnded(int buttonState);
    void RunAudioWizard();
    void SaveVoiceConfig();
    void resetPushToTalk();
    void setButton(int state, bool enabled);
    void setRunning(bool running);
    void addLine(const QString& text);
    int ask(const QString& text, int type, const QString& title);
    bool isVoiceRoom() const;

    QPointer<ChatRoom> m_room;
    HV::MessengerUI::HVMsgLibInterface* m_bridge;
    QPointer<QWidget> m_window;
    QPointer<VoiceButton> m_button;
    std::unique_ptr<VoiceClient> m_client;
    HV::Voice::DeviceInitInfo m_devices;
    VoiceMemberTable m_members;
    QString m_channelName;
    bool m_buttonEnabled = true;
    bool m_closingWithVoice = false;
    bool m_forceClosing = false;
    bool m_wizardPending = false;
    QTimer m_closeWait;
    Asker m_ask;
};
