#pragma once

#include "platform/mixer/systemmixer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pulse/simple.h>

#include <string>
#include <vector>

namespace quarn::test {

// A private PulseAudio for one test: its own runtime folder and socket, two null sinks (the
// default "quarn_out" and "quarn_headset", described "Studio Headset") and two null sources.
// Clients talk to it over the socket alone (no shared memory), so a relay may stand between.
class PulseServer
{
public:
    ~PulseServer()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    bool start()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.insert("PULSE_RUNTIME_PATH", m_dir.path() + "/pulse");
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start("pulseaudio",
                        {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
                         "--disable-shm=yes",
                         "-L", "module-native-protocol-unix auth-anonymous=1 srbchannel=no socket=" + socket(),
                         "-L", "module-null-sink sink_name=quarn_out",
                         "-L", "module-null-sink sink_name=quarn_headset sink_properties=device.description=Studio_Headset",
                         "-L", "module-null-source source_name=quarn_in",
                         "-L", "module-null-source source_name=quarn_mic2",
                         "-L", "module-always-sink"});
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (QFile::exists(socket()) && HV::Mixer::SystemMixer(server(), 500).GetOutputVolume("quarn_out") > 0)
                return setDefaults();
            QTest::qWait(50);
        }
        return false;
    }

    // Ends the server (its socket goes with it), as a crash or a restart of the desktop would.
    void stop()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
        QFile::remove(socket());
    }
    QString socket() const { return m_dir.path() + "/native"; }
    std::string server() const { return ("unix:" + socket()).toStdString(); }
    // pactl against this server; its output, empty when it failed.
    QByteArray pactl(const QStringList& arguments) const
    {
        QProcess tool;
        tool.start("pactl", QStringList{"--server", QString::fromStdString(server())} + arguments);
        if (!tool.waitForFinished(5000) || tool.exitCode() != 0)
            return {};
        const QByteArray out = tool.readAllStandardOutput();
        return out.isEmpty() ? QByteArray("ok") : out;
    }
    QByteArray log() { return m_process.readAll(); }

private:
    bool setDefaults()
    {
        return QProcess::execute("pactl", {"--server", QString::fromStdString(server()), "set-default-sink", "quarn_out"}) == 0;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

// Plays silence from this process, so the server holds a playback stream of ours on the sink
// named (the default one when none is).
class OwnStream
{
public:
    explicit OwnStream(const std::string& server, const char* sink = nullptr)
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, 48000, 1};
        m_stream = pa_simple_new(server.c_str(), "QUARN test", PA_STREAM_PLAYBACK, sink, "tone", &format, nullptr,
                                 nullptr, nullptr);
        if (m_stream) {
            const std::vector<int16_t> silence(4800);
            pa_simple_write(m_stream, silence.data(), silence.size() * 2, nullptr);
        }
    }
    ~OwnStream()
    {
        if (m_stream)
            pa_simple_free(m_stream);
    }
    OwnStream(const OwnStream&) = delete;
    OwnStream& operator=(const OwnStream&) = delete;
    bool ok() const { return m_stream != nullptr; }

private:
    pa_simple* m_stream = nullptr;
};

} // namespace quarn::test
