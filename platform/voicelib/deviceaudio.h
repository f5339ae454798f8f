#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QAudioInput;
class QAudioOutput;
class QIODevice;

namespace HV::Voice {

// The machine's sound devices through Qt Multimedia, in the voice format (48 kHz mono 16-bit):
// what the microphone captured waits for record(), and play() writes to the speaker.
class DeviceAudio
{
public:
    DeviceAudio();
    ~DeviceAudio();
    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    // False when the device is unknown or cannot take the voice format.
    bool openInput(const QString& name);
    bool openOutput(const QString& name);
    void close();
    bool hasInput() const { return m_inputIo != nullptr; }

    // Up to count captured samples, oldest first.
    std::vector<int16_t> record(size_t count);
    void play(const int16_t* pcm, size_t count);

private:
    void capture();

    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QAudioOutput> m_output;
    QIODevice* m_inputIo = nullptr;
    QIODevice* m_outputIo = nullptr;
    QByteArray m_captured;
};

} // namespace HV::Voice
