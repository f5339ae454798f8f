#include "voiceclient.h"
#include "voiceidentity.h"

#include "messenger/core/helpers.h"
#include "messenger/core/messengercontext.h"
#include "platform/messengerlib/messengertypes.h"

#include <QDebug>
#include <QFile>

namespace {

QString nameOf(const HV::Voice::User& user)
{
    return QString::fromStdWString(user.GetName());
}

} // namespace

VoiceClient::VoiceClient()
    : m_lib(std::make_unique<HV::Voice::Lib>(static_cast<HV::Voice::Callback&>(*this)))
{
    getMessengerContext()->voiceClient = this;
    m_timer.setInterval(kPumpIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &VoiceClient::slot_OnTimeout);
    trustConfiguredServers();
}

VoiceClient::~VoiceClient()
{
    Stop();
    if (getMessengerContext()->voiceClient == this)
        getMessengerContext()->voiceClient = nullptr;
}

// Test and private deployments name an extra authority for their services; the voice server's
// certificate is checked against it. Without one the system's authorities decide.
void VoiceClient::trustConfiguredServers()
{
    const QString caFile = qEnvironmentVariable("HVZU_CA_FILE");
    QFile file(caFile);
    if (!caFile.isEmpty() && file.open(QIODevice::ReadOnly))
        m_lib->SetTrustedCertificates(file.readAll().toStdString());
}

bool VoiceClient::ErrorEndsVoice(int code)
{
    return code != HV::Voice::Error::NoSuchChannel && code != 305;
}

bool VoiceClient::Start(VoiceClientOwner* owner, bool join, const HV::Voice::DeviceInitInfo& devices,
                        VoiceStartInfo info, const HV::Messenger::LoginInfo* login)
{
    if (!owner)
        return false;
    Stop();
    m_owner = owner;
    m_join = join;
    m_info = std::move(info);
    m_channelRemoved = false;
    m_ownSession = 0;
    qInfo().noquote() << "voice start info : " << m_info.host << ", " << m_info.port;

    const QString userId = login ? jidToId(QString::fromStdString(login->jid)) : QString();
    const std::string token = login ? login->accessToken : std::string();
    if (!m_hasIdentity) {
        const auto [certificate, key] = makeVoiceIdentity(userId.isEmpty() ? "HVMessenger" : userId.toStdString());
        m_hasIdentity = m_lib->SetClientIdentity(certificate, key);
    }
    m_lib->SetServerInfo(m_info.host.toStdWString(), m_info.port);
    m_lib->SetUserInfo(userId.toStdWString(), QString::fromStdString(token).toStdWString(),
                       m_info.clientName.toStdWString());
    m_lib->SetDeviceInfo(devices);
    const HV::Voice::ErrorCode result = m_lib->Start();
    if (result != HV::Voice::Error::Success) {
        qWarning() << "voice start error : " << result;
        m_lib->Stop();
        m_owner->OnVoiceError(result);
        return false;
    }
    qInfo() << "voice start";
    m_running = true;
    m_timer.start();
    return true;
}

bool VoiceClient::JoinRootChannel()
{
    return m_lib->JoinChannel(0) == HV::Voice::Error::Success;
}

void VoiceClient::Stop()
{
    m_timer.stop();
    if (m_running)
        m_lib->Stop();
    m_running = false;
}

HV::Voice::DeviceList VoiceClient::GetInputDevices() const
{
    return m_lib->GetInputDevices();
}

void VoiceClient::SetMicVolume(unsigned volume)
{
    m_lib->SetMicVolume(volume);
}

void VoiceClient::SetSpeakerVolume(unsigned volume)
{
    m_lib->SetSpeakerVolume(volume);
}

unsigned VoiceClient::GetMicVolume() const
{
    return m_lib->GetMicVolume();
}

unsigned VoiceClient::GetSpeakerVolume() const
{
    return m_lib->GetSpekerVolume();
}

void VoiceClient::slot_OnTimeout()
{
    m_lib->ExecuteCallback();
}

void VoiceClient::OnError(int code)
{
    qWarning() << "Voice - OnError : " << code;
    VoiceClientOwner* owner = m_owner;
    if (ErrorEndsVoice(code))
        Stop();
    if (owner)
        owner->OnVoiceError(code);
}

void VoiceClient::OnConnect()
{
    qInfo() << "voice onconenct";
}

void VoiceClient::OnDisconnect(int reason)
{
    qWarning() << "Voice - OnDisconnect : " << reason;
    Stop();
    if (m_owner)
        m_owner->OnVoiceDisconnected(reason);
}

void VoiceClient::OnServerSync(unsigned ownSession)
{
    m_ownSession = ownSession;
    qInfo() << "voice onserversync";
    if (m_join)
        m_lib->JoinChannel(m_info.channelId);
    else
        m_lib->CreateChannel(m_info.channelName.toStdWString());
}

void VoiceClient::OnChannelRemoved(const HV::Voice::Channel& channel)
{
    if (channel.GetId() == m_info.channelId)
        m_channelRemoved = true;
}

void VoiceClient::OnUserState(const HV::Voice::User& user)
{
    const unsigned current = user.GetCurrentChannel();
    const unsigned previous = user.GetPreviousChannel();
    if (current == 0 && previous == 0)
        return;
    const bool own = m_ownSession != 0 && user.GetSession() == m_ownSession;
    if (own && current == 0) {
        ownUserLeft();
        return;
    }
    if (own) {
        ownUserEntered(user);
        return;
    }
    if (!m_owner)
        return;
    // Another member going back to the root channel has left the room's voice chat.
    if (current == 0)
        m_owner->OnVoiceUserRemoved(nameOf(user));
    else
        m_owner->OnVoiceUserState(nameOf(user), user.GetSession(), user.GetSpeakAbility(), user.HasInputDevice());
}

void VoiceClient::ownUserEntered(const HV::Voice::User& user)
{
    m_info.channelId = user.GetCurrentChannel();
    if (!m_owner)
        return;
    if (m_join)
        m_owner->OnVoiceJoined(user.GetSession(), user.GetSpeakAbility(), user.HasInputDevice());
    else
        m_owner->OnVoiceChannelCreated(user.GetSession(), m_info.channelId, user.GetSpeakAbility(),
                                       user.HasInputDevice());
}

void VoiceClient::ownUserLeft()
{
    Stop();
    VoiceClientOwner* owner = m_owner;
    if (!owner)
        return;
    if (m_channelRemoved) {
        m_channelRemoved = false;
        owner->OnVoiceChannelRemoved();
    } else {
        owner->EndVoiceChat(1);
    }
}

void VoiceClient::OnUserRemoved(const HV::Voice::User& user)
{
    if (m_owner)
        m_owner->OnVoiceUserRemoved(nameOf(user));
}

void VoiceClient::OnUserSelfMute(const HV::Voice::User& user)
{
    if (m_owner && user.GetSession() == m_ownSession)
        m_owner->OnVoiceSelfMute(user.GetSelfMute());
}

void VoiceClient::OnUserSelfDeaf(const HV::Voice::User& user)
{
    if (m_owner && user.GetSession() == m_ownSession)
        m_owner->OnVoiceSelfDeaf(user.GetSelfDeaf());
}

void VoiceClient::OnUserSpeakAbility(const HV::Voice::User& user)
{
    if (m_owner)
        m_owner->OnVoiceSpeakAbility(nameOf(user), user.GetSpeakAbility());
}

void VoiceClient::OnUserInputDevice(const HV::Voice::User& user)
{
    if (m_owner)
        m_owner->OnVoiceInputDevice(nameOf(user), user.HasInputDevice());
}

void VoiceClient::OnChangedOutputDeviceList()
{
    if (m_owner)
        m_owner->OnVoiceOutputDevicesChanged();
}

void VoiceClient::OnChangedInputDeviceList()
{
    if (m_owner)
        m_owner->OnVoiceInputDevicesChanged();
}
