#pragma once

#include "callback.h"
#include "deviceaudio.h"
#include "deviceinitinfo.h"
#include "devicelist.h"
#include "memoryaudio.h"
#include "voicetypes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

struct OpusEncoder;
struct OpusDecoder;

namespace HV::Voice {

struct VoicePacket;

// One connection to the voice server: the TLS control channel, the server's users and
// channels, and Opus audio through the channel's tunnel. Lives on the thread that made it;
// events wait in a queue until Drain() hands them to the callback there.
class VoiceSession : public QObject
{
    Q_OBJECT
public:
    VoiceSession();
    ~VoiceSession() override;

    void setServer(const QString& host, quint16 port) { m_host = host; m_port = port; }
    void setTrustedCertificates(const QByteArray& pem) { m_trustedPem = pem; }
    bool setClientIdentity(const QByteArray& certificatePem, const QByteArray& keyPem);
    void setUser(const QString& name, const QString& password, const QString& clientName);
    void setDevices(const DeviceInitInfo& info);
    void useMemoryAudio(std::shared_ptr<MemoryAudio> audio) { m_memory = std::move(audio); }

    ErrorCode start();
    void stop();
    ErrorCode createChannel(const QString& name);
    ErrorCode joinChannel(unsigned channelId);
    ErrorCode setSelfMute(bool mute);
    ErrorCode setSelfDeaf(bool deaf);
    void reportOwnSpeakAbility();

    void setPushToTalkDown(bool down) { m_pushToTalkDown = down; }
    AudioTransmitType transmitType() const { return m_devices.transmitType; }
    void setTransmitType(AudioTransmitType type) { m_devices.transmitType = type; }

    DeviceList inputDevices() const;
    DeviceList outputDevices() const;
    std::wstring currentInputDevice() const;
    std::wstring currentOutputDevice() const;
    ErrorCode changeInputDevice(const std::wstring& name);
    ErrorCode changeOutputDevice(const std::wstring& name);
    void setMicVolume(unsigned volume);
    void setSpeakerVolume(unsigned volume);
    unsigned micVolume() const { return m_devices.micVolume; }
    unsigned speakerVolume() const { return m_devices.speakerVolume; }
    unsigned inputLevel() const { return m_inputLevel; }

    // Runs the queued events on callback, in the order they happened.
    void drain(Callback& callback);

private:
    using Event = std::function<void(Callback&)>;

    void post(Event event) { m_events.push_back(std::move(event)); }
    void onEncrypted();
    void onSslErrors(const QList<QSslError>& errors);
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onReadyRead();
    bool handleMessage(quint16 type, const QByteArray& payload);
    bool handleUserState(const QByteArray& payload);
    bool handleChannelState(const QByteArray& payload);
    bool handleChannelRemove(const QByteArray& payload);
    bool handleUserRemove(const QByteArray& payload);
    void handleAudio(const QByteArray& payload);
    void playFrame(const VoicePacket& packet);
    void sendMessage(quint16 type, const std::string& payload);
    void sendPing();
    void sendDueFrames();
    // One 20 ms frame from the microphone; false when it had no sound to give.
    bool sendAudioFrame();
    void protocolError();
    void teardown();
    bool hasInput() const;
    void openDevices();

    QString m_host;
    quint16 m_port = 0;
    QByteArray m_trustedPem;
    QSslCertificate m_clientCertificate;
    QSslKey m_clientKey;
    QString m_userName;
    QString m_password;
    QString m_clientName;
    DeviceInitInfo m_devices;
    std::shared_ptr<MemoryAudio> m_memory;
    DeviceAudio m_deviceAudio;
    std::wstring m_openInput;   // the devices openDevices() chose
    std::wstring m_openOutput;

    QSslSocket* m_socket = nullptr;
    QByteArray m_inbox;
    QTimer m_pingTimer;
    QTimer m_audioTimer;
    QElapsedTimer m_audioClock;
    qint64 m_framesDue = 0;  // audio ticks accounted for since the clock started
    bool m_running = false;
    bool m_encrypted = false;
    bool m_synced = false;
    bool m_failureReported = false;  // an error already said why the connection ends
    bool m_removed = false;
    bool m_pushToTalkDown = false;
    bool m_talking = false;
    unsigned m_ownSession = 0;
    uint64_t m_sequence = 0;
    quint64 m_generation = 0;
    unsigned m_inputLevel = 0;
    std::map<unsigned, User> m_users;
    std::map<unsigned, Channel> m_channels;
    std::set<unsigned> m_speaking;
    std::deque<Event> m_events;

    struct EncoderDeleter { void operator()(OpusEncoder* encoder) const; };
    struct DecoderDeleter { void operator()(OpusDecoder* decoder) const; };
    std::unique_ptr<OpusEncoder, EncoderDeleter> m_encoder;
    std::map<unsigned, std::unique_ptr<OpusDecoder, DecoderDeleter>> m_decoders;
};

} // namespace HV::Voice
