#include "deviceaudio.h"

#include "memoryaudio.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioInput>
#include <QAudioOutput>

#include <algorithm>
#include <cstring>
#include <optional>

namespace HV::Voice {

namespace {
// A second of sound: a stalled reader must not let the capture grow without bound.
constexpr int kMaxCapturedBytes = MemoryAudio::kSampleRate * 2;

QAudioFormat voiceFormat()
{
    QAudioFormat format;
    format.setSampleRate(MemoryAudio::kSampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec("audio/pcm");
    return format;
}

std::optional<QAudioDeviceInfo> findDevice(QAudio::Mode mode, const QString& name)
{
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(mode))
        if (device.deviceName() == name && device.isFormatSupported(voiceFormat()))
            return device;
    return std::nullopt;
}
} // namespace

DeviceAudio::DeviceAudio() = default;

DeviceAudio::~DeviceAudio()
{
    close();
}

bool DeviceAudio::openInput(const QString& name)
{
    const auto device = findDevice(QAudio::AudioInput, name);
    if (!device)
        return false;
    m_input = std::make_unique<QAudioInput>(*device, voiceFormat());
    m_inputIo = m_input->start();
    if (!m_inputIo) {
        m_input.reset();
        return false;
    }
    QObject::connect(m_inputIo, &QIODevice::readyRead, m_inputIo, [this] { capture(); });
    return true;
}

bool DeviceAudio::openOutput(const QString& name)
{
    const auto device = findDevice(QAudio::AudioOutput, name);
    if (!device)
        return false;
    m_output = std::make_unique<QAudioOutput>(*device, voiceFormat());
    m_outputIo = m_output->start();
    if (!m_outputIo) {
        m_output.reset();
        return false;
    }
    return true;
}

void DeviceAudio::close()
{
    if (m_input)
        m_input->stop();
    if (m_output)
        m_output->stop();
    m_inputIo = m_outputIo = nullptr;
    m_input.reset();
    m_output.reset();
    m_captured.clear();
}

void DeviceAudio::capture()
{
    if (!m_inputIo)
        return;
    m_captured += m_inputIo->readAll();
    if (m_captured.size() > kMaxCapturedBytes)
        m_captured.remove(0, m_captured.size() - kMaxCapturedBytes);
}

std::vector<int16_t> DeviceAudio::record(size_t count)
{
    const size_t samples = std::min(count, static_cast<size_t>(m_captured.size()) / sizeof(int16_t));
    if (samples == 0)
        return {};  // nothing recorded yet, or no microphone open
    std::vector<int16_t> out(samples);
    std::memcpy(out.data(), m_captured.constData(), samples * sizeof(int16_t));
    m_captured.remove(0, static_cast<int>(samples * sizeof(int16_t)));
    return out;
}

void DeviceAudio::play(const int16_t* pcm, size_t count)
{
    if (m_outputIo)
        m_outputIo->write(reinterpret_cast<const char*>(pcm), static_cast<qint64>(count * sizeof(int16_t)));
}

} // namespace HV::Voice
