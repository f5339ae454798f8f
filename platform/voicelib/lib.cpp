#include "lib.h"

#include "voicesession.h"

#include <QString>

namespace HV::Voice {

Lib::Lib(Callback& callback)
    : m_callback(callback)
    , m_session(std::make_unique<VoiceSession>())
{
}

Lib::~Lib() = default;

void Lib::SetServerInfo(const std::wstring& host, unsigned short port)
{
    m_session->setServer(QString::fromStdWString(host), port);
}

void Lib::SetTrustedCertificates(const std::string& pem)
{
    m_session->setTrustedCertificates(QByteArray::fromStdString(pem));
}

bool Lib::SetClientIdentity(const std::string& certificatePem, const std::string& keyPem)
{
    return m_session->setClientIdentity(QByteArray::fromStdString(certificatePem),
                                        QByteArray::fromStdString(keyPem));
}

void Lib::SetUserInfo(const std::wstring& userId, const std::wstring& accessToken,
                      const std::wstring& clientName)
{
    m_session->setUser(QString::fromStdWString(userId), QString::fromStdWString(accessToken),
                       QString::fromStdWString(clientName));
}

void Lib::SetDeviceInfo(const DeviceInitInfo& info) { m_session->setDevices(info); }
void Lib::UseMemoryAudio(std::shared_ptr<MemoryAudio> audio) { m_session->useMemoryAudio(std::move(audio)); }
ErrorCode Lib::Start() { return m_session->start(); }

ErrorCode Lib::Stop()
{
    m_session->stop();
    return Error::Success;
}

ErrorCode Lib::CreateChannel(const std::wstring& name)
{
    return m_session->createChannel(QString::fromStdWString(name));
}

ErrorCode Lib::JoinChannel(unsigned channelId) { return m_session->joinChannel(channelId); }
void Lib::ExecuteCallback() { m_session->drain(m_callback); }
void Lib::EnablePushToTalk(bool keyDown) { m_session->setPushToTalkDown(keyDown); }
AudioTransmitType Lib::GetAudioTransmitType() const { return m_session->transmitType(); }
void Lib::SetAudioTransmitType(AudioTransmitType type) { m_session->setTransmitType(type); }
ErrorCode Lib::MuteSelf(bool mute) { return m_session->setSelfMute(mute); }
ErrorCode Lib::DeafSelf(bool deaf) { return m_session->setSelfDeaf(deaf); }

ErrorCode Lib::ReqSpeakAbility()
{
    m_session->reportOwnSpeakAbility();
    return Error::Success;
}

ErrorCode Lib::TransferSpeakAbility(unsigned)
{
    m_session->reportOwnSpeakAbility();
    return Error::Success;
}

DeviceList Lib::GetInputDevices() const { return m_session->inputDevices(); }
DeviceList Lib::GetOutputDevices() const { return m_session->outputDevices(); }
std::wstring Lib::GetCurrentInputDevice() const { return m_session->currentInputDevice(); }
std::wstring Lib::GetCurrentOutputDevice() const { return m_session->currentOutputDevice(); }
ErrorCode Lib::ChangeInputDevice(const std::wstring& name) { return m_session->changeInputDevice(name); }
ErrorCode Lib::ChangeOutputDevice(const std::wstring& name) { return m_session->changeOutputDevice(name); }
void Lib::SetMicVolume(unsigned volume) { m_session->setMicVolume(volume); }
void Lib::SetSpeakerVolume(unsigned volume) { m_session->setSpeakerVolume(volume); }
unsigned Lib::GetMicVolume() const { return m_session->micVolume(); }
unsigned Lib::GetSpekerVolume() const { return m_session->speakerVolume(); }
unsigned Lib::GetInputLevel() const { return m_session->inputLevel(); }

} // namespace HV::Voice
