#include "voicesession.h"

#include "controlmessages.pb.h"
#include "voicepacket.h"

#include <QAudioDeviceInfo>
#include <QDateTime>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSysInfo>

#include <opus/opus.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace HV::Voice {

namespace {
enum MessageType : quint16 {
    MsgVersion = 0, MsgUdpTunnel = 1, MsgAuthenticate = 2, MsgPing = 3, MsgReject = 4,
    MsgServerSync = 5, MsgChannelRemove = 6, MsgChannelState = 7, MsgUserRemove = 8,
    MsgUserState = 9, MsgPermissionDenied = 12,
};

constexpr int kHeaderSize = 6;
// The largest control message the server sends is a user's picture; anything beyond this is
// not a message of this protocol, and would only make us allocate what a peer asks for.
constexpr quint32 kMaxMessageSize = 8 * 1024 * 1024;
constexpr quint32 kProtocolVersion = (1u << 16) | (3u << 8);
constexpr int kFrameSamples = MemoryAudio::kSampleRate / 50;  // 20 ms
constexpr int kFrameMs = 1000 * kFrameSamples / MemoryAudio::kSampleRate;
// After a stall longer than this, what the microphone took meanwhile is not sent in one burst.
constexpr qint64 kMaxCatchUpFrames = 10;
constexpr int kMaxDecodedSamples = MemoryAudio::kSampleRate * 120 / 1000;
constexpr int kBitrate = 40000;
constexpr int kPingIntervalMs = 10000;

std::wstring wide(const std::string& utf8)
{
    return QString::fromStdString(utf8).toStdWString();
}

std::vector<std::wstring> qtDeviceNames(QAudio::Mode mode)
{
    std::vector<std::wstring> names;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(mode))
        names.push_back(device.deviceName().toStdWString());
    return names;
}

void applyGain(int16_t* pcm, size_t count, unsigned volume)
{
    const double gain = std::min(volume, 100u) / 100.0;
    for (size_t i = 0; i < count; ++i)
        pcm[i] = static_cast<int16_t>(std::lround(pcm[i] * gain));
}
} // namespace

void VoiceSession::EncoderDeleter::operator()(OpusEncoder* encoder) const { opus_encoder_destroy(encoder); }
void VoiceSession::DecoderDeleter::operator()(OpusDecoder* decoder) const { opus_decoder_destroy(decoder); }

VoiceSession::VoiceSession()
{
    m_pingTimer.setInterval(kPingIntervalMs);
    m_audioTimer.setInterval(kFrameMs);
    m_audioTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pingTimer, &QTimer::timeout, this, &VoiceSession::sendPing);
    connect(&m_audioTimer, &QTimer::timeout, this, &VoiceSession::sendDueFrames);
}

VoiceSession::~VoiceSession()
{
    teardown();
}

void VoiceSession::setUser(const QString& name, const QString& password, const QString& clientName)
{
    m_userName = name;
    m_password = password;
    m_clientName = clientName;
}

void VoiceSession::setDevices(const DeviceInitInfo& info)
{
    m_devices = info;
    m_devices.micVolume = std::min(info.micVolume, 100u);
    m_devices.speakerVolume = std::min(info.speakerVolume, 100u);
}

bool VoiceSession::setClientIdentity(const QByteArray& certificatePem, const QByteArray& keyPem)
{
    if (certificatePem.isEmpty() && keyPem.isEmpty()) {
        m_clientCertificate = QSslCertificate();
        m_clientKey = QSslKey();
        return true;
    }
    const QSslCertificate certificate(certificatePem, QSsl::Pem);
    QSslKey key(keyPem, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return false;
    m_clientCertificate = certificate;
    m_clientKey = key;
    return true;
}

ErrorCode VoiceSession::start()
{
    if (m_running)
        return Error::AlreadyRunning;
    if (m_host.isEmpty() || m_port == 0)
        return Error::NoServer;
    teardown();
    m_events.clear();
    ++m_generation;
    int opusError = OPUS_OK;
    m_encoder.reset(opus_encoder_create(MemoryAudio::kSampleRate, 1, OPUS_APPLICATION_VOIP, &opusError));
    if (!m_encoder)
        return Error::NoSuchDevice;
    opus_encoder_ctl(m_encoder.get(), OPUS_SET_BITRATE(kBitrate));

    m_socket = new QSslSocket(this);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (!m_trustedPem.isEmpty())
        config.setCaCertificates(QSslCertificate::fromData(m_trustedPem, QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_clientCertificate.isNull()) {
        config.setLocalCertificate(m_clientCertificate);
        config.setPrivateKey(m_clientKey);
    }
    m_socket->setSslConfiguration(config);
    connect(m_socket, &QSslSocket::encrypted, this, &VoiceSession::onEncrypted);
    connect(m_socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
            &VoiceSession::onSslErrors);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &VoiceSession::onSocketError);
    connect(m_socket, &QAbstractSocket::disconnected, this, &VoiceSession::onDisconnected);
    connect(m_socket, &QIODevice::readyRead, this, &VoiceSession::onReadyRead);
    m_running = true;
    m_socket->connectToHostEncrypted(m_host, m_port);
    return Error::Success;
}

void VoiceSession::stop()
{
    // A stopped session reports nothing more: what is still queued belongs to it alone.
    teardown();
    m_events.clear();
    ++m_generation;
}

void VoiceSession::teardown()
{
    m_running = m_encrypted = m_synced = m_talking = m_removed = m_failureReported = false;
    m_pingTimer.stop();
    m_audioTimer.stop();
    m_deviceAudio.close();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_inbox.clear();
    m_users.clear();
    m_channels.clear();
    m_speaking.clear();
    m_decoders.clear();
    m_ownSession = 0;
    m_inputLevel = 0;
}

void VoiceSession::onEncrypted()
{
    m_encrypted = true;
    post([](Callback& cb) { cb.OnConnect(); });
    Wire::Version version;
    version.set_version(kProtocolVersion);
    version.set_release(m_clientName.toStdString());
    version.set_os(QSysInfo::productType().toStdString());
    version.set_os_version(QSysInfo::productVersion().toStdString());
    sendMessage(MsgVersion, version.SerializeAsString());
    Wire::Authenticate auth;
    auth.set_username(m_userName.toStdString());
    auth.set_password(m_password.toStdString());
    auth.set_opus(true);
    sendMessage(MsgAuthenticate, auth.SerializeAsString());
    m_pingTimer.start();
}

void VoiceSession::onSslErrors(const QList<QSslError>&)
{
    // Not ignored: the socket refuses the handshake and the connection ends here.
    m_failureReported = true;
    post([](Callback& cb) { cb.OnError(Error::UntrustedServer); });
}

void VoiceSession::onSocketError(QAbstractSocket::SocketError)
{
    if (!m_encrypted && !m_failureReported) {
        m_failureReported = true;
        post([](Callback& cb) { cb.OnError(Error::ConnectFailed); });
    }
    if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
        onDisconnected();
}

void VoiceSession::onDisconnected()
{
    if (!m_running)
        return;
    const bool wasConnected = m_encrypted;
    const bool explained = m_failureReported;
    int reason = Disconnect::NetworkError;
    if (m_removed)
        reason = Disconnect::Removed;
    else if (m_socket && m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        reason = Disconnect::ByServer;
    teardown();
    if (wasConnected && !explained)
        post([reason](Callback& cb) { cb.OnDisconnect(reason); });
}

void VoiceSession::protocolError()
{
    m_failureReported = true;
    post([](Callback& cb) { cb.OnError(Error::ProtocolError); });
    onDisconnected();
}

void VoiceSession::onReadyRead()
{
    if (!m_socket)
        return;
    m_inbox += m_socket->readAll();
    while (m_inbox.size() >= kHeaderSize) {
        const auto* head = reinterpret_cast<const uchar*>(m_inbox.constData());
        const quint16 type = static_cast<quint16>((head[0] << 8) | head[1]);
        const quint32 length = (quint32(head[2]) << 24) | (quint32(head[3]) << 16)
                               | (quint32(head[4]) << 8) | quint32(head[5]);
        if (length > kMaxMessageSize)
            return protocolError();
        if (static_cast<quint32>(m_inbox.size() - kHeaderSize) < length)
            return;
        const QByteArray payload = m_inbox.mid(kHeaderSize, static_cast<int>(length));
        m_inbox.remove(0, kHeaderSize + static_cast<int>(length));
        if (!handleMessage(type, payload))
            return protocolError();
        if (!m_socket)
            return;  // the message ended the session
    }
}

bool VoiceSession::handleMessage(quint16 type, const QByteArray& payload)
{
    switch (type) {
    case MsgUdpTunnel:
        handleAudio(payload);
        return true;
    case MsgReject: {
        Wire::Reject reject;
        if (!reject.ParseFromArray(payload.constData(), payload.size()))
            return false;
        const int kind = reject.has_type() ? reject.type() : 0;
        const ErrorCode code = kind >= 1 && kind <= 8 ? Error::LoginRejected + kind : Error::LoginFailed;
        m_failureReported = true;
        post([code](Callback& cb) { cb.OnError(code); });
        return true;
    }
    case MsgServerSync: {
        Wire::ServerSync sync;
        if (!sync.ParseFromArray(payload.constData(), payload.size()))
            return false;
        m_ownSession = sync.session();
        m_synced = true;
        openDevices();
        if (auto own = m_users.find(m_ownSession); own != m_users.end())
            own->second.inputDevice = hasInput();
        const unsigned session = m_ownSession;
        post([session](Callback& cb) { cb.OnServerSync(session); });
        m_audioClock.start();
        m_framesDue = 0;
        m_audioTimer.start();
        return true;
    }
    case MsgChannelState:
        return handleChannelState(payload);
    case MsgChannelRemove:
        return handleChannelRemove(payload);
    case MsgUserState:
        return handleUserState(payload);
    case MsgUserRemove:
        return handleUserRemove(payload);
    case MsgPermissionDenied:
        post([](Callback& cb) { cb.OnError(Error::PermissionDenied); });
        return true;
    default:
        return true;  // messages this client has no use for
    }
}

bool VoiceSession::handleChannelState(const QByteArray& payload)
{
    Wire::ChannelState state;
    if (!state.ParseFromArray(payload.constData(), payload.size()))
        return false;
    if (!state.has_channel_id())
        return true;
    Channel& channel = m_channels[state.channel_id()];
    channel.id = state.channel_id();
    if (state.has_parent())
        channel.parent = state.parent();
    if (state.has_name())
        channel.name = wide(state.name());
    if (state.has_temporary())
        channel.temporary = state.temporary();
    post([copy = channel](Callback& cb) { cb.OnChannelState(copy); });
    return true;
}

bool VoiceSession::handleChannelRemove(const QByteArray& payload)
{
    Wire::ChannelRemove remove;
    if (!remove.ParseFromArray(payload.constData(), payload.size()))
        return false;
    auto found = m_channels.find(remove.channel_id());
    Channel copy = found != m_channels.end() ? found->second : Channel{remove.channel_id(), 0, {}, false};
    if (found != m_channels.end())
        m_channels.erase(found);
    post([copy](Callback& cb) { cb.OnChannelRemoved(copy); });
    return true;
}

bool VoiceSession::handleUserState(const QByteArray& payload)
{
    Wire::UserState state;
    if (!state.ParseFromArray(payload.constData(), payload.size()))
        return false;
    if (!state.has_session())
        return true;
    const bool isNew = m_users.find(state.session()) == m_users.end();
    User& user = m_users[state.session()];
    const User before = user;
    user.session = state.session();
    if (state.has_name())
        user.name = wide(state.name());
    if (state.has_channel_id() && (isNew || state.channel_id() != user.currentChannel)) {
        user.previousChannel = isNew ? 0 : user.currentChannel;
        user.currentChannel = state.channel_id();
    }
    if (state.has_self_mute())
        user.selfMute = state.self_mute();
    if (state.has_self_deaf())
        user.selfDeaf = state.self_deaf();
    if (state.has_mute())
        user.serverMute = state.mute();
    if (state.has_suppress())
        user.suppressed = state.suppress();
    if (user.session == m_ownSession && m_synced)
        user.inputDevice = hasInput();

    const User copy = user;
    if (isNew || copy.currentChannel != before.currentChannel)
        post([copy](Callback& cb) { cb.OnUserState(copy); });
    if (isNew)
        return true;
    if (state.has_self_mute())
        post([copy](Callback& cb) { cb.OnUserSelfMute(copy); });
    if (state.has_self_deaf())
        post([copy](Callback& cb) { cb.OnUserSelfDeaf(copy); });
    if (copy.GetSpeakAbility() != before.GetSpeakAbility())
        post([copy](Callback& cb) { cb.OnUserSpeakAbility(copy); });
    return true;
}

bool VoiceSession::handleUserRemove(const QByteArray& payload)
{
    Wire::UserRemove remove;
    if (!remove.ParseFromArray(payload.constData(), payload.size()))
        return false;
    auto found = m_users.find(remove.session());
    if (found == m_users.end())
        return true;
    const User copy = found->second;
    m_users.erase(found);
    m_decoders.erase(copy.session);
    m_speaking.erase(copy.session);
    if (copy.session == m_ownSession)
        m_removed = true;
    post([copy](Callback& cb) { cb.OnUserRemoved(copy); });
    return true;
}

void VoiceSession::handleAudio(const QByteArray& payload)
{
    // A damaged or foreign-codec packet is dropped like a lost one; speech goes on.
    const auto packet = VoicePacket::DecodeIncoming(reinterpret_cast<const uint8_t*>(payload.constData()),
                                                    static_cast<size_t>(payload.size()));
    if (!packet || m_users.find(packet->session) == m_users.end())
        return;
    const unsigned session = packet->session;
    if (m_speaking.insert(session).second)
        post([session](Callback& cb) { cb.OnStartSpeech(session); });
    playFrame(*packet);
    if (packet->lastFrame) {
        m_speaking.erase(session);
        post([session](Callback& cb) { cb.OnStopSpeech(session); });
    }
}

void VoiceSession::playFrame(const VoicePacket& packet)
{
    if (packet.opus.empty())
        return;
    auto& decoder = m_decoders[packet.session];
    if (!decoder) {
        int error = OPUS_OK;
        decoder.reset(opus_decoder_create(MemoryAudio::kSampleRate, 1, &error));
        if (!decoder)
            return;
    }
    std::vector<int16_t> pcm(kMaxDecodedSamples);
    const int samples = opus_decode(decoder.get(), packet.opus.data(), static_cast<opus_int32>(packet.opus.size()),
                                    pcm.data(), kMaxDecodedSamples, 0);
    if (samples <= 0)
        return;
    auto own = m_users.find(m_ownSession);
    if (own != m_users.end() && own->second.selfDeaf)
        return;
    applyGain(pcm.data(), static_cast<size_t>(samples), m_devices.speakerVolume);
    if (m_memory && m_openOutput == MemoryAudio::DeviceName())
        m_memory->Play(pcm.data(), static_cast<size_t>(samples));
    else
        m_deviceAudio.play(pcm.data(), static_cast<size_t>(samples));
}

bool VoiceSession::hasInput() const
{
    return m_openInput == MemoryAudio::DeviceName() ? m_memory != nullptr : m_deviceAudio.hasInput();
}

void VoiceSession::openDevices()
{
    // The memory device needs no opening; a real device that cannot open leaves the user
    // without input (HasInputDevice) or silent, rather than ending the voice chat. The devices
    // are resolved here once: asking the system for its device list costs far more than the
    // 20 ms a frame may take.
    m_deviceAudio.close();
    m_openInput = currentInputDevice();
    if (!m_openInput.empty() && m_openInput != MemoryAudio::DeviceName())
        m_deviceAudio.openInput(QString::fromStdWString(m_openInput));
    m_openOutput = currentOutputDevice();
    if (!m_openOutput.empty() && m_openOutput != MemoryAudio::DeviceName())
        m_deviceAudio.openOutput(QString::fromStdWString(m_openOutput));
}

void VoiceSession::sendDueFrames()
{
    // A timer that fires late must not slow the speech down: the microphone went on recording
    // meanwhile, so every 20 ms frame that has come due is sent now, while there is sound.
    const qint64 due = m_audioClock.elapsed() / kFrameMs;
    const qint64 frames = std::min(due - m_framesDue, kMaxCatchUpFrames);
    m_framesDue = due;
    for (qint64 i = 0; i < frames && sendAudioFrame(); ++i) {
    }
}

bool VoiceSession::sendAudioFrame()
{
    if (!m_synced)
        return false;
    std::vector<int16_t> pcm;
    if (m_memory && m_openInput == MemoryAudio::DeviceName())
        pcm = m_memory->Record(kFrameSamples);
    else
        pcm = m_deviceAudio.record(kFrameSamples);
    const bool haveSound = !pcm.empty();
    pcm.resize(kFrameSamples, 0);
    applyGain(pcm.data(), pcm.size(), m_devices.micVolume);
    int peak = 0;
    for (const int16_t sample : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    m_inputLevel = static_cast<unsigned>(std::min(peak, 32767));

    auto own = m_users.find(m_ownSession);
    const bool muted = own != m_users.end() && (own->second.selfMute || !own->second.GetSpeakAbility());
    const bool keyAllows = m_devices.transmitType == TransmitContinuous || m_pushToTalkDown;
    const bool transmit = haveSound && !muted && keyAllows;
    if (!transmit && !m_talking)
        return haveSound;
    VoicePacket packet;
    packet.sequence = m_sequence++;
    packet.lastFrame = !transmit;  // one closing frame tells the peers that speech ended
    packet.opus.resize(1275);
    const int bytes = opus_encode(m_encoder.get(), pcm.data(), kFrameSamples, packet.opus.data(),
                                  static_cast<opus_int32>(packet.opus.size()));
    if (bytes <= 0)
        return haveSound;
    packet.opus.resize(static_cast<size_t>(bytes));
    m_talking = transmit;
    const std::vector<uint8_t> wire = packet.EncodeOutgoing();
    sendMessage(MsgUdpTunnel, std::string(wire.begin(), wire.end()));
    return haveSound;
}

void VoiceSession::sendMessage(quint16 type, const std::string& payload)
{
    if (!m_socket || !m_encrypted)
        return;
    const quint32 length = static_cast<quint32>(payload.size());
    const char header[kHeaderSize] = {
        char(type >> 8), char(type & 0xFF), char(length >> 24), char((length >> 16) & 0xFF),
        char((length >> 8) & 0xFF), char(length & 0xFF)};
    m_socket->write(header, kHeaderSize);
    m_socket->write(payload.data(), static_cast<qint64>(payload.size()));
}

void VoiceSession::sendPing()
{
    Wire::Ping ping;
    ping.set_timestamp(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    sendMessage(MsgPing, ping.SerializeAsString());
}

ErrorCode VoiceSession::createChannel(const QString& name)
{
    if (!m_synced)
        return Error::NotConnected;
    // Temporary: the server moves the creator in and removes the channel once it is empty.
    Wire::ChannelState state;
    state.set_parent(0);
    state.set_name(name.toStdString());
    state.set_temporary(true);
    sendMessage(MsgChannelState, state.SerializeAsString());
    return Error::Success;
}

ErrorCode VoiceSession::joinChannel(unsigned channelId)
{
    if (!m_synced)
        return Error::NotConnected;
    if (channelId != 0 && m_channels.find(channelId) == m_channels.end()) {
        post([](Callback& cb) { cb.OnError(Error::NoSuchChannel); });
        return Error::NoSuchChannel;
    }
    Wire::UserState state;
    state.set_session(m_ownSession);
    state.set_channel_id(channelId);
    sendMessage(MsgUserState, state.SerializeAsString());
    return Error::Success;
}

ErrorCode VoiceSession::setSelfMute(bool mute)
{
    if (!m_synced)
        return Error::NotConnected;
    Wire::UserState state;
    state.set_session(m_ownSession);
    state.set_self_mute(mute);
    if (!mute)
        state.set_self_deaf(false);  // the server keeps a deafened user muted
    sendMessage(MsgUserState, state.SerializeAsString());
    return Error::Success;
}

ErrorCode VoiceSession::setSelfDeaf(bool deaf)
{
    if (!m_synced)
        return Error::NotConnected;
    Wire::UserState state;
    state.set_session(m_ownSession);
    state.set_self_deaf(deaf);
    sendMessage(MsgUserState, state.SerializeAsString());
    return Error::Success;
}

void VoiceSession::reportOwnSpeakAbility()
{
    auto own = m_users.find(m_ownSession);
    if (own != m_users.end())
        post([copy = own->second](Callback& cb) { cb.OnUserSpeakAbility(copy); });
}

DeviceList VoiceSession::inputDevices() const
{
    std::vector<std::wstring> names = qtDeviceNames(QAudio::AudioInput);
    if (m_memory)
        names.insert(names.begin(), MemoryAudio::DeviceName());
    return DeviceList(std::move(names));
}

DeviceList VoiceSession::outputDevices() const
{
    std::vector<std::wstring> names = qtDeviceNames(QAudio::AudioOutput);
    if (m_memory)
        names.insert(names.begin(), MemoryAudio::DeviceName());
    return DeviceList(std::move(names));
}

std::wstring VoiceSession::currentInputDevice() const
{
    if (!m_devices.inputDeviceName.empty())
        return m_devices.inputDeviceName;
    return inputDevices().GetName(0);
}

std::wstring VoiceSession::currentOutputDevice() const
{
    if (!m_devices.outputDeviceName.empty())
        return m_devices.outputDeviceName;
    return outputDevices().GetName(0);
}

ErrorCode VoiceSession::changeInputDevice(const std::wstring& name)
{
    if (!inputDevices().Contains(name))
        return Error::NoSuchDevice;
    m_devices.inputDeviceName = name;
    if (m_synced)
        openDevices();
    post([](Callback& cb) { cb.OnChangedCurrentInputDevice(); });
    return Error::Success;
}

ErrorCode VoiceSession::changeOutputDevice(const std::wstring& name)
{
    if (!outputDevices().Contains(name))
        return Error::NoSuchDevice;
    m_devices.outputDeviceName = name;
    if (m_synced)
        openDevices();
    post([](Callback& cb) { cb.OnChangedCurrentOutputDevice(); });
    return Error::Success;
}

void VoiceSession::setMicVolume(unsigned volume)
{
    m_devices.micVolume = std::min(volume, 100u);
}

void VoiceSession::setSpeakerVolume(unsigned volume)
{
    m_devices.speakerVolume = std::min(volume, 100u);
}

void VoiceSession::drain(Callback& callback)
{
    // Events a callback causes (a join, a stop) wait for the next round.
    // Once a callback stops or restarts the session, the rest of the batch is stale.
    std::deque<Event> batch;
    batch.swap(m_events);
    const quint64 generation = m_generation;
    for (Event& event : batch) {
        if (m_generation != generation)
            break;
        event(callback);
    }
}

} // namespace HV::Voice
