#include "voiceclient.h"
#include "unavailablevoice.h"
#include "voiceidentity.h"

#include "messenger/core/helpers.h"
#include "messenger/core/messengercontext.h"
#include "platform/messengerlib/messengertypes.h"
#include "platform/voicelib/voicemoduleloader.h"

#include <QDebug>
#include <QFile>

namespace {

QString nameOf(const HV::Voice::User& user)
{
    return QString::fromStdWString(user.GetName());
}

} // namespace

VoiceClient::VoiceClient(std::function<HV::Voice::VoiceModule*()> module)
    : m_module(std::move(module))
{
    getMessengerContext()->voiceClient = this;
    m_timer.setInterval(kPumpIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &VoiceClient::slot_OnTimeout);
}

VoiceClient::~VoiceClient()
{
    Stop();
    if (getMessengerContext()->voiceClient == this)
        getMessengerContext()->voiceClient = nullptr;
}

// Test and private deployments name an extra authority for their services; the voice server's
// certificate is checked against it. Without one the system's authorities decide.
void VoiceClient::trustConfiguredServers(HV::Voice::Engine& lib) const
{
    const QString caFile = qEnvironmentVariable("HVZU_CA_FILE");
    QFile file(caFile);
    if (!caFile.isEmpty() && file.open(QIODevice::ReadOnly))
        lib.SetTrustedCertificates(file.readAll().toStdString());
}

HV::Voice::Engine& VoiceClient::loaded() const
{
    if (m_lib)
        return *m_lib;
    HV::Voice::VoiceModule* const module = m_module ? m_module() : HV::Voice::VoiceModuleLoader::module();
    // The library calls back only from ExecuteCallback, never while it is being made.
    auto* const callback = const_cast<VoiceClient*>(this);
    m_lib = module ? module->createEngine(*callback) : nullptr;
    m_available = m_lib != nullptr;
    if (!m_lib)
        m_lib = std::make_unique<UnavailableVoice>();
    trustConfiguredServers(*m_lib);
    return *m_lib;
}

HV::Voice::Engine& VoiceClient::lib()
{
    return loaded();
}

const HV::Voice::Engine& VoiceClient::lib() const
{
    return loaded();
}

bool VoiceClient::available() const
{
    loaded();
    return m_available;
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
        m_hasIdentity = lib().SetClientIdentity(certificate, key);
    }
    lib().SetServerInfo(m_info.host.toStdWString(), m_info.port);
    lib().SetUserInfo(userId.toStdWString(), QString::fromStdString(token).toStdWString(),
                       m_info.clientName.toStdWString());
    lib().SetDeviceInfo(devices);
    const HV::Voice::ErrorCode result = lib().Start();
    if (result != HV::Voice::Error::Success) {
        qWarning() << "voice start error : " << result;
        lib().Stop();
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
    return lib().JoinChannel(0) == HV::Voice::Error::Success;
}

void VoiceClient::Stop()
{
    m_timer.stop();
    if (m_running)
        lib().Stop();
    m_running = false;
}

HV::Voice::DeviceList VoiceClient::GetInputDevices() const
{
    return lib().GetInputDevices();
}

void VoiceClient::SetMicVolume(unsigned volume)
{
    lib().SetMicVolume(volume);
}

void VoiceClient::SetSpeakerVolume(unsigned volume)
{
    lib().SetSpeakerVolume(volume);
}

unsigned VoiceClient::GetMicVolume() const
{
    return lib().GetMicVolume();
}

unsigned VoiceClient::GetSpeakerVolume() const
{
    return lib().GetSpekerVolume();
}

void VoiceClient::slot_OnTimeout()
{
    lib().ExecuteCallback();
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
        lib().JoinChannel(m_info.channelId);
    else
        lib().CreateChannel(m_info.channelName.toStdWString());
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
    if (current == 0) {
        m_owner->OnVoiceUserRemoved(nameOf(user));
        return;
    }
    m_owner->OnVoiceUserState(nameOf(user), user.GetSession(), user.GetSpeakAbility(), user.HasInputDevice());
    // One who comes in muted sends no change of it.
    if (m_owner)
        m_owner->OnVoiceMemberMute(nameOf(user), user.GetSelfMute());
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
    if (!m_owner)
        return;
    if (user.GetSession() == m_ownSession)
        m_owner->OnVoiceSelfMute(user.GetSelfMute());
    else
        m_owner->OnVoiceMemberMute(nameOf(user), user.GetSelfMute());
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
