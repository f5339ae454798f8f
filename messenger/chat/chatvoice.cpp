#include "chatvoice.h"
#include "chatmanager.h"
#include "chatroom.h"
#include "pushtotalkhook.h"

#include "messenger/core/displaytext.h"
#include "messenger/core/helpers.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/voice/voicebutton.h"
#include "messenger/voice/voicesetting.h"
#include "messenger/voice/voicewizard.h"
#include "messenger/voice/voicewizardsetting.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/windowplacement.h"

#include <QDebug>

#include <algorithm>

namespace {

// The room in voice chat, for the push-to-talk key; the registry names its room.
QPointer<ChatVoice> s_voiceChat;

unsigned clampedVolume(int volume)
{
    return unsigned(std::clamp(volume, 0, 100));
}

} // namespace

ChatVoice::ChatVoice(ChatRoom* room, HV::MessengerUI::HVMsgLibInterface* bridge, QWidget* window)
    : m_room(room)
    , m_bridge(bridge)
    , m_window(window)
    , m_client(std::make_unique<VoiceClient>())
{
    m_closeWait.setSingleShot(true);
    m_closeWait.setInterval(kCloseWaitMs);
    connect(&m_closeWait, &QTimer::timeout, this, [this] {
        qWarning() << "the voice server did not report the end of voice chat; the room closes without it";
        m_client->Stop();
        EndVoiceChat(0);
    });
    syncMembers();
}

ChatVoice::~ChatVoice()
{
    m_client->Stop();
    if (isVoiceRoom())
        ChatManager::Instance()->setVoiceRoom(nullptr);
}

bool ChatVoice::isVoiceRoom() const
{
    return m_room && ChatManager::Instance()->voiceRoom() == m_room;
}

QString ChatVoice::ownUserId() const
{
    const HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    return login ? jidToId(QString::fromStdString(login->jid)) : QString();
}

void ChatVoice::syncMembers()
{
    if (!m_room)
        return;
    for (const ChatMemberInfo& member : m_room->members())
        m_members.add(jidToId(member.jid), member.nickName);
    if (m_room->roomType() == ChatRoom::Single)
        m_members.add(jidToId(m_room->peer().jid), m_room->peer().nickName);
}

void ChatVoice::LoadVoiceDeviceInfo()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    m_wizardPending = voice.firstConfig;
    m_devices = HV::Voice::DeviceInitInfo();
    const HV::Voice::Engine& lib = m_client->lib();
    if (lib.GetInputDevices().Contains(voice.inputDevice.toStdWString()))
        m_devices.inputDeviceName = voice.inputDevice.toStdWString();
    if (lib.GetOutputDevices().Contains(voice.outputDevice.toStdWString()))
        m_devices.outputDeviceName = voice.outputDevice.toStdWString();
    m_devices.micVolume = clampedVolume(voice.inputVolume);
    m_devices.speakerVolume = clampedVolume(voice.outputVolume);
    m_devices.transmitType = voice.transmitType == 1 ? HV::Voice::TransmitPushToTalk : HV::Voice::TransmitContinuous;
}

// The voice server is always the member's own messenger server's; a server another member's
// client wrote into the room record is not followed.
void ChatVoice::SyncVoiceServerInfo(const VoiceServerInfo& own)
{
    if (m_room && m_bridge && m_room->roomType() == ChatRoom::Single) {
        int index = m_room->roomIndex();
        const HV::Messenger::ChatRoomInfo info = m_bridge->GetChatRoomInfo(index);
        const bool recorded = !info.voiceHost.empty() && info.voicePort != 0;
        if (recorded && (QString::fromStdString(info.voiceHost) != own.domain || info.voicePort != own.port))
            qWarning() << "the room record names another voice server; it is ignored";
        if (!recorded && own.isValid()) {
            m_bridge->SetVoiceInfo(index, own.domain.toStdString(), own.port);
            qInfo() << "Set VoiceServerInfo by me.";
        }
    }
    if (!own.isValid()) {
        qInfo() << "My VoiceServer Info is invalid.";
        return;
    }
    if (m_room)
        m_room->setVoiceServer(own);
}

QString ChatVoice::voiceHost() const
{
    return m_room ? m_room->voiceServer().domain : QString();
}

quint16 ChatVoice::voicePort() const
{
    return m_room ? m_room->voiceServer().port : 0;
}

unsigned ChatVoice::channelId() const
{
    return m_room ? unsigned(std::max(0, m_room->voiceChannelId())) : 0;
}

int ChatVoice::GetVoiceButtonState() const
{
    return m_room ? m_room->GetVoiceButtonState() : 0;
}

bool ChatVoice::voiceRunning() const
{
    return m_room && m_room->inVoiceChat();
}

void ChatVoice::setRunning(bool running)
{
    if (m_room)
        m_room->setInVoiceChat(running);
}

void ChatVoice::addLine(const QString& text)
{
    if (m_room)
        m_room->AddSystemLine(text);
}

int ChatVoice::ask(const QString& text, int type, const QString& title)
{
    if (m_ask)
        return m_ask(text, type, title);
    return CommonMsgBox::showMsgBox(m_window, text, type, title);
}

void ChatVoice::attachButton(VoiceButton* button)
{
    m_button = button;
    setButton(GetVoiceButtonState(), m_buttonEnabled);
}

void ChatVoice::SetVoiceButtonState(int state)
{
    if (unsigned(state) <= 2)
        setButton(state, m_buttonEnabled);
}

void ChatVoice::setButton(int state, bool enabled)
{
    m_buttonEnabled = enabled;
    if (m_room)
        m_room->SetVoiceButtonState(state);
    if (m_button) {
        m_button->SetVoiceState(state);
        m_button->setEnabled(enabled);
    }
    emit signal_VoiceButtonChanged(state, enabled);
}

void ChatVoice::slot_OnVoice()
{
    const int state = GetVoiceButtonState();
    HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    if (state > 2 || !login)
        return;
    if (state == 2) {
        const VoiceMemberState* own = m_members.find(ownUserId());
        const bool lastSpeaker = own && own->speakAbility && m_members.countSpeakAbility() >= 12
            && m_members.countInVoice() >= 13;
        const QString question = lastSpeaker ? tr("Currently, You have the Speak ability.\nWould you like to close voice chat?")
                                             : tr("Would you like to close voice chat?");
        if (ask(question, CommonMsgBox::OkCancel, tr("Voice chatting close")) != 1)
            return;
        m_client->JoinRootChannel();
        setButton(state, false);
        return;
    }
    if (ChatManager::Instance()->voiceRoom() && !isVoiceRoom()) {
        ask(tr("A voice chat is already progressing\n in other chatting room."), CommonMsgBox::OkOnly,
            tr("Voice chatting duplicated excute"));
        return;
    }
    if (voiceHost().isEmpty() || voicePort() == 0) {
        addLine(tr("The Voice server information has not set, yet.\nPlease, reopen this chat room after a while."));
        return;
    }
    setButton(state, false);
    ChatManager::Instance()->setVoiceRoom(m_room);
    s_voiceChat = this;
    setRunning(true);
    syncMembers();
    // The devices are looked up now, not with the room: that is what loads the voice library.
    LoadVoiceDeviceInfo();
    const bool join = state == 1;
    qInfo() << (join ? "Voice Start By Join." : "Voice Start By Create.");
    const VoiceStartInfo info = join ? VoiceStartInfo::ForJoin(voiceHost(), voicePort(), channelId())
                                     : VoiceStartInfo::ForCreate(voiceHost(), voicePort(), m_channelName);
    m_client->Start(this, join, m_devices, info, login);
}

bool ChatVoice::RequestExit()
{
    if (!voiceRunning())
        return true;
    if (ask(tr("If Chatting room is closed,\n current voice chat will be closed as well.\n"), CommonMsgBox::OkCancel,
            tr("End chatting")) != 1)
        return false;
    LeaveForClose();
    return false;
}

void ChatVoice::LeaveForClose()
{
    if (!voiceRunning()) {
        emit signal_QuitRoom();
        return;
    }
    setButton(GetVoiceButtonState(), false);
    m_closingWithVoice = true;
    m_client->JoinRootChannel();
    m_closeWait.start();
}

void ChatVoice::StopVoiceChat()
{
    m_forceClosing = true;
    if (voiceRunning()) {
        m_client->Stop();
        m_closingWithVoice = false;
        voiceEnded(0);
    }
    emit signal_QuitRoom();
}

void ChatVoice::EnablePushToTalk(bool keyDown)
{
    m_client->lib().EnablePushToTalk(keyDown);
}

void ChatVoice::PostVoiceInvitation(const std::list<std::string>& jids, unsigned channelId, const QString& text)
{
    if (!m_bridge || !m_room)
        return;
    std::wstring message = text.toStdWString();
    m_bridge->PostSysMsgForVoiceInvite(m_room->roomIndex(), jids, voiceHost().toStdString(), voicePort(), int(channelId),
                                       ownUserId().toStdString(), message);
}

void ChatVoice::markOwnRow(unsigned session, bool speakAbility, bool hasInputDevice)
{
    const QString own = ownUserId();
    const HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->GetLoginInfo() : nullptr;
    m_members.add(own, login ? QString::fromStdWString(login->nickName) : QString());
    enterVoice(own, session, speakAbility, hasInputDevice);
}

void ChatVoice::enterVoice(const QString& userId, unsigned session, bool speakAbility, bool hasInputDevice)
{
    VoiceMemberState* row = m_members.find(userId);
    if (!row)
        return;
    row->inVoice = true;
    row->session = session;
    row->speakAbility = speakAbility;
    row->hasInputDevice = hasInputDevice;
    m_members.sort();
    emit signal_MembersChanged();
}

void ChatVoice::OnVoiceJoined(unsigned session, bool speakAbility, bool hasInputDevice)
{
    RunAudioWizard();
    addLine(tr("Voice chatting start."));
    markOwnRow(session, speakAbility, hasInputDevice);
    setButton(2, true);
    resetPushToTalk();
}

void ChatVoice::OnVoiceChannelCreated(unsigned session, unsigned channelId, bool speakAbility, bool hasInputDevice)
{
    RunAudioWizard();
    std::list<std::string> invited;
    if (m_room && m_room->roomType() == ChatRoom::Single) {
        invited.push_back(m_room->peer().jid.toStdString());
    } else if (m_room) {
        const QString own = ownUserId();
        for (const ChatMemberInfo& member : m_room->members())
            if (jidToId(member.jid) != own)
                invited.push_back(member.jid.toStdString());
    }
    addLine(tr("Voice chatting start."));
    if (m_room)
        m_room->setVoiceChannelId(int(channelId));
    PostVoiceInvitation(invited, channelId, QString());
    setButton(2, true);
    markOwnRow(session, speakAbility, hasInputDevice);
    resetPushToTalk();
}

void ChatVoice::OnVoiceUserState(const QString& name, unsigned session, bool speakAbility, bool hasInputDevice)
{
    syncMembers();
    enterVoice(name, session, speakAbility, hasInputDevice);
}

void ChatVoice::OnVoiceUserRemoved(const QString& name)
{
    VoiceMemberState* row = m_members.find(name);
    if (!row)
        return;
    row->inVoice = false;
    row->session = 0;
    m_members.sort();
    emit signal_MembersChanged();
}

void ChatVoice::OnVoiceSelfMute(bool mute)
{
    if (VoiceMemberState* row = m_members.find(ownUserId())) {
        row->selfMute = mute;
        emit signal_MembersChanged();
    }
}

void ChatVoice::OnVoiceMemberMute(const QString& name, bool mute)
{
    VoiceMemberState* row = m_members.find(name);
    if (!row || row->selfMute == mute || name == ownUserId())
        return;
    row->selfMute = mute;
    emit signal_MembersChanged();
}

void ChatVoice::OnVoiceSelfDeaf(bool deaf)
{
    if (VoiceMemberState* row = m_members.find(ownUserId())) {
        row->selfDeaf = deaf;
        emit signal_MembersChanged();
    }
}

void ChatVoice::OnVoiceSpeakAbility(const QString& name, bool speakAbility)
{
    VoiceMemberState* row = m_members.find(name);
    if (!row)
        return;
    row->speakAbility = speakAbility;
    const QString nickName = row->nickName.isEmpty() ? row->userId : row->nickName;
    m_members.sort();
    emit signal_MembersChanged();
    const QString shown = DisplayText::isolated(nickName);
    addLine(speakAbility ? tr("%1 have speak right.").arg(shown) : tr("%1 don't have speak right.").arg(shown));
}

void ChatVoice::OnVoiceInputDevice(const QString& name, bool hasInputDevice)
{
    if (VoiceMemberState* row = m_members.find(name)) {
        row->hasInputDevice = hasInputDevice;
        m_members.sort();
        emit signal_MembersChanged();
    }
}

void ChatVoice::OnVoiceInputDevicesChanged()
{
    emit signal_MembersChanged();
}

void ChatVoice::OnVoiceOutputDevicesChanged()
{
    emit signal_MembersChanged();
}

void ChatVoice::OnVoiceError(int code)
{
    if (code >= 201 && code <= 209) {
        addLine(tr("A Voice Chat error has occured during login. code = %1").arg(code));
        EndVoiceChat(0);
    } else if (code == HV::Voice::Error::Unavailable) {
        addLine(tr("Voice chat is not available on this computer."));
        EndVoiceChat(0);
    } else if (code == HV::Voice::Error::NoSuchChannel) {
        m_client->lib().CreateChannel(m_channelName.toStdWString());
    } else if (code == 305) {
        ask(tr("To say mandating the maximum limit of 12."), CommonMsgBox::OkOnly, tr("Speaker max limite"));
    } else {
        addLine(tr("A Voice Chat error has occured. code = %1").arg(code));
        EndVoiceChat(0);
    }
}

void ChatVoice::OnVoiceDisconnected(int code)
{
    if (code == 15)
        addLine(tr("VoiceChat has disconnected because of duplication login in other place. code = %1").arg(code));
    else
        addLine(tr("VoiceChat has disconnected.\nDisconnect code =  %1").arg(code));
    EndVoiceChat(0);
}

// Whatever ended the voice chat, the session is gone, and so is what this room knew of who is
// in the channel.
void ChatVoice::voiceEnded(int buttonState)
{
    m_closeWait.stop();
    m_client->Stop();
    if (isVoiceRoom())
        ChatManager::Instance()->setVoiceRoom(nullptr);
    if (s_voiceChat == this)
        s_voiceChat = nullptr;
    setRunning(false);
    for (const VoiceMemberState& row : m_members.rows())
        if (VoiceMemberState* r = m_members.find(row.userId)) {
            r->inVoice = false;
            r->session = 0;
        }
    m_members.sort();
    emit signal_MembersChanged();
    setButton(buttonState, true);
    SaveVoiceConfig();
    addLine(tr("Voice chatting end."));
}

void ChatVoice::EndVoiceChat(int buttonState)
{
    const bool wasRunning = voiceRunning();
    voiceEnded(buttonState);
    // The channel stays: the peer's one-to-one voice chat can still be joined from this room.
    if (m_room && m_room->roomType() == ChatRoom::Single)
        ChatManager::Instance()->keepPendingVoiceInvite(m_room->peer().jid.toStdString(),
                                                        {m_room->voiceServer(), m_room->voiceChannelId()});
    if (m_closingWithVoice && wasRunning)
        emit signal_QuitRoom();
}

void ChatVoice::OnVoiceChannelRemoved()
{
    voiceEnded(0);
    if (m_room && m_room->roomType() == ChatRoom::Single)
        ChatManager::Instance()->erasePendingVoiceInvite(m_room->peer().jid.toStdString());
    if (m_bridge && m_room)
        m_bridge->PosSysMsgForDeleteVoiceInvite(m_room->roomIndex(), "", ownUserId().toStdString());
    if (m_closingWithVoice)
        emit signal_QuitRoom();
}

void ChatVoice::SaveVoiceConfig()
{
    // Without the voice library nothing was opened or changed: the stored choice stays.
    if (!m_client->available())
        return;
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    voice.firstConfig = m_wizardPending;
    voice.inputVolume = int(m_client->GetMicVolume());
    voice.outputVolume = int(m_client->GetSpeakerVolume());
    voice.inputDevice = QString::fromStdWString(m_client->lib().GetCurrentInputDevice());
    voice.outputDevice = QString::fromStdWString(m_client->lib().GetCurrentOutputDevice());
    QLocalConfig::Instance()->setVoiceConfig(voice, true);
}

void ChatVoice::RunAudioWizard()
{
    if (!m_wizardPending)
        return;
    m_wizardPending = false;
    VoiceWizard wizard(nullptr);
    if (m_window)
        applyStaysOnTopHint(m_window, &wizard);
    if (wizard.exec() != 1)
        return;
    VoiceWizardSetting settings(nullptr, m_client.get());
    if (m_window)
        applyStaysOnTopHint(m_window, &settings);
    if (settings.exec() == 1)
        ApplyVoiceConfig();
}

void ChatVoice::ShowVoiceSetting()
{
    VoiceSetting dialog(nullptr, m_client.get());
    if (m_window)
        applyStaysOnTopHint(m_window, &dialog);
    if (dialog.exec() != 1)
        return;
    LoadVoiceDeviceInfo();
    ApplyVoiceConfig();
}

void ChatVoice::ApplyVoiceConfig()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    m_client->SetMicVolume(clampedVolume(voice.inputVolume));
    m_client->SetSpeakerVolume(clampedVolume(voice.outputVolume));
    emit signal_MembersChanged();
    const HV::Voice::AudioTransmitType type =
        voice.transmitType != 0 ? HV::Voice::TransmitPushToTalk : HV::Voice::TransmitContinuous;
    if (m_client->lib().GetAudioTransmitType() != type)
        m_client->lib().SetAudioTransmitType(type);
    resetPushToTalk();
}

void ChatVoice::resetPushToTalk()
{
    PushToTalkHook::Instance()->Reset([](bool keyDown) {
        if (s_voiceChat) {
            qDebug() << "SetEnablePTT : " << keyDown;
            s_voiceChat->EnablePushToTalk(keyDown);
        }
    });
}
