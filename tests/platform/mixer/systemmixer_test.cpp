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
                         "-L", "module-null-source source_name=quarn_mic2",
                         "-L", "module-always-sink"});
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (QFile::exists(socket()) && SystemMixer(server(), 500).GetOutputVolume("quarn_out") > 0)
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

// Which playback device a name reaches: its own name, text of its description, the default
// for an empty name; a name that reaches none fails and changes nothing.
TEST_F(SystemMixerOnPulse, NamesReachTheirDeviceAndUnknownNamesNone)
{
    struct Case { const char* name; int percent; bool set; int headset; int out; };
    const Case cases[] = {
        {"quarn_headset", 21, true, 21, 100},
        {"Studio", 22, true, 22, 100},
        {"Memory device", 23, false, 22, 100},
        {"", 24, true, 22, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixer->SetOutputVolume(c.name, c.percent), c.set) << c.name;
        EXPECT_EQ(mixer->GetOutputVolume("quarn_headset"), c.headset) << c.name;
        EXPECT_EQ(mixer->GetOutputVolume("quarn_out"), c.out) << c.name;
    }
    EXPECT_FALSE(mixer->SetOutputMute("Memory device", true));
    EXPECT_EQ(mixer->GetOutputVolume("Memory device"), 0);
    // The sound server itself agrees, once it has handled what was sent.
    EXPECT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"get-sink-volume", "quarn_headset"}).contains("22%"); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"get-sink-volume", "quarn_out"}).contains("24%"); }, 5000));
}

// The same whole percent or mute again sends nothing; a change does.
TEST_F(SystemMixerOnPulse, TheSameValueAgainSendsNothing)
{
    ASSERT_TRUE(mixer->SetOutputVolume("", 30));
    ASSERT_TRUE(mixer->SetInputMute("", true));
    const int sent = mixer->sentRequests();
    EXPECT_TRUE(mixer->SetOutputVolume("", 30)) << "an unchanged percent counts as done";
    EXPECT_TRUE(mixer->SetOutputVolume("quarn_out", 30));
    EXPECT_TRUE(mixer->SetInputMute("quarn_in", true));
    EXPECT_EQ(mixer->sentRequests(), sent);
    EXPECT_TRUE(mixer->SetOutputVolume("", 31));
    EXPECT_EQ(mixer->sentRequests(), sent + 1);
}

// The mixer's view follows changes made by anyone, and a capture device found for a name is
// kept for that name even when the default moves.
TEST_F(SystemMixerOnPulse, ChangesFromElsewhereShowAndCaptureRecordsAreKept)
{
    ASSERT_FALSE(pulse.pactl({"set-source-volume", "quarn_mic2", "25%"}).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return mixer->GetInputVolume("quarn_mic2") == 25; }, 5000))
        << mixer->GetInputVolume("quarn_mic2");
    EXPECT_EQ(mixer->GetInputVolume("Memory device"), 100) << "an unknown capture name stands for the default";
    ASSERT_FALSE(pulse.pactl({"set-default-source", "quarn_mic2"}).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return mixer->GetInputVolume("") == 25; }, 5000));
    EXPECT_EQ(mixer->GetInputVolume("Memory device"), 100) << "the record made for the name is kept";
    ASSERT_TRUE(mixer->SetInputVolume("Memory device", 40));
    EXPECT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"get-source-volume", "quarn_in"}).contains("40%"); }, 5000));
    EXPECT_EQ(mixer->GetInputVolume("quarn_mic2"), 25);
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

// The one connection outlives its server: calls fail while it is gone and work again once a
// new server is up at the same address, without a new mixer.
TEST_F(SystemMixerOnPulse, TheConnectionComesBackAfterTheServerRestarts)
{
    ASSERT_TRUE(mixer->SetOutputVolume("", 30));
    pulse.stop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !mixer->SetOutputVolume("", 40); }, 5000)) << "a gone server accepts nothing";
    ASSERT_TRUE(pulse.start());
    EXPECT_TRUE(QTest::qWaitFor([this] { return mixer->SetOutputVolume("", 40); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"get-sink-volume", "quarn_out"}).contains("40%"); }, 5000));
}

// The program's own volume moves only its own streams, never the device's.
TEST_F(SystemMixerOnPulse, StreamVolumeNeedsAStreamAndLeavesTheDeviceAlone)
{
    EXPECT_FALSE(mixer->SetStreamVolume(40)) << "no stream of ours yet";
    EXPECT_EQ(mixer->GetStreamVolume(), 0);

    ASSERT_TRUE(mixer->SetOutputVolume("", 80));
    OwnStream stream(pulse.server());
    ASSERT_TRUE(stream.ok());
    // The server reports the new stream on its own time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return mixer->SetStreamVolume(40); }, 5000));
    EXPECT_EQ(mixer->GetStreamVolume(), 40);
    EXPECT_EQ(mixer->GetOutputVolume(""), 80);
    ASSERT_TRUE(mixer->SetStreamMute(true));
    EXPECT_TRUE(mixer->GetStreamMute());
    EXPECT_FALSE(mixer->GetOutputMute(""));
}

} // namespace
