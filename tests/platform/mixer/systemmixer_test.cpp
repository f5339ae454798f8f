#include "platform/mixer/systemmixer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pulse/simple.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using HV::Mixer::SystemMixer;

// A private PulseAudio for one test: its own runtime folder and socket, two null sinks (the
// default "quarn_out" and "quarn_headset", described "Studio Headset") and a null source.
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
                         "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
                         "-L", "module-null-sink sink_name=quarn_out",
                         "-L", "module-null-sink sink_name=quarn_headset sink_properties=device.description=Studio_Headset",
                         "-L", "module-null-source source_name=quarn_in",
                         "-L", "module-always-sink"});
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (QFile::exists(socket()) && SystemMixer(server(), 500).GetOutputVolume("quarn_out") > 0)
                return setDefaults();
            QTest::qWait(50);
        }
        return false;
    }

    std::string server() const { return ("unix:" + socket()).toStdString(); }
    QByteArray log() { return m_process.readAll(); }

private:
    QString socket() const { return m_dir.path() + "/native"; }
    bool setDefaults()
    {
        return QProcess::execute("pactl", {"--server", QString::fromStdString(server()), "set-default-sink", "quarn_out"}) == 0;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

// Plays silence from this process, so the server holds a playback stream of ours.
class OwnStream
{
public:
    explicit OwnStream(const std::string& server)
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, 48000, 1};
        m_stream = pa_simple_new(server.c_str(), "QUARN test", PA_STREAM_PLAYBACK, nullptr, "tone", &format, nullptr,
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
    bool ok() const { return m_stream != nullptr; }

private:
    pa_simple* m_stream = nullptr;
};

class SystemMixerOnPulse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!pulse.start())
            GTEST_SKIP() << "PulseAudio is not installed or cannot run here: " << pulse.log().toStdString();
        mixer = std::make_unique<SystemMixer>(pulse.server());
    }

    PulseServer pulse;
    std::unique_ptr<SystemMixer> mixer;
};

TEST(SystemMixerPercent, ConvertsWholePercentBothWays)
{
    struct Case { int percent; int back; };
    for (const Case c : {Case{0, 0}, Case{50, 50}, Case{100, 100}, Case{130, 100}, Case{-5, 0}, Case{33, 33}, Case{37, 37}})
        EXPECT_EQ(SystemMixer::toPercent(SystemMixer::toVolume(c.percent)), c.back) << c.percent;
}

TEST(SystemMixerPercent, UnreachableServerFailsQuietly)
{
    QTemporaryDir dir;
    SystemMixer mixer(("unix:" + dir.path() + "/none").toStdString(), 500);
    EXPECT_FALSE(mixer.SetOutputVolume("", 40));
    EXPECT_EQ(mixer.GetOutputVolume(""), 0);
    EXPECT_FALSE(mixer.SetInputMute("", true));
    EXPECT_FALSE(mixer.GetInputMute(""));
    EXPECT_FALSE(mixer.SetStreamVolume(40));
}

// Which device a name reaches: its own name, text of its description, else the default.
TEST_F(SystemMixerOnPulse, NamesReachTheirDeviceAndUnknownNamesTheDefault)
{
    struct Case { const char* name; int percent; int headset; int out; };
    const Case cases[] = {
        {"quarn_headset", 21, 21, 100},
        {"Studio", 22, 22, 100},
        {"Memory device", 23, 22, 23},
        {"", 24, 22, 24},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetOutputVolume(c.name, c.percent)) << c.name;
        EXPECT_EQ(mixer->GetOutputVolume("quarn_headset"), c.headset) << c.name;
        EXPECT_EQ(mixer->GetOutputVolume("quarn_out"), c.out) << c.name;
    }
    // The sound server itself agrees.
    QProcess pactl;
    pactl.start("pactl", {"--server", QString::fromStdString(pulse.server()), "get-sink-volume", "quarn_headset"});
    ASSERT_TRUE(pactl.waitForFinished(5000));
    EXPECT_TRUE(pactl.readAll().contains("22%"));
}

TEST_F(SystemMixerOnPulse, MuteAndCaptureVolumeRoundTrip)
{
    ASSERT_TRUE(mixer->SetOutputMute("", true));
    EXPECT_TRUE(mixer->GetOutputMute("quarn_out"));
    EXPECT_FALSE(mixer->GetOutputMute("quarn_headset"));
    ASSERT_TRUE(mixer->SetOutputMute("", false));
    EXPECT_FALSE(mixer->GetOutputMute(""));

    ASSERT_TRUE(mixer->SetInputVolume("", 37));
    EXPECT_EQ(mixer->GetInputVolume("quarn_in"), 37);
    ASSERT_TRUE(mixer->SetInputMute("quarn_in", true));
    EXPECT_TRUE(mixer->GetInputMute(""));
}

// The program's own volume moves only its own streams, never the device's.
TEST_F(SystemMixerOnPulse, StreamVolumeNeedsAStreamAndLeavesTheDeviceAlone)
{
    EXPECT_FALSE(mixer->SetStreamVolume(40)) << "no stream of ours yet";
    EXPECT_EQ(mixer->GetStreamVolume(), 0);

    ASSERT_TRUE(mixer->SetOutputVolume("", 80));
    OwnStream stream(pulse.server());
    ASSERT_TRUE(stream.ok());
    ASSERT_TRUE(mixer->SetStreamVolume(40));
    EXPECT_EQ(mixer->GetStreamVolume(), 40);
    EXPECT_EQ(mixer->GetOutputVolume(""), 80);
    ASSERT_TRUE(mixer->SetStreamMute(true));
    EXPECT_TRUE(mixer->GetStreamMute());
    EXPECT_FALSE(mixer->GetOutputMute(""));
}

} // namespace
