#include "platform/mixer/systemmixer.h"
#include "pulseserver.h"
#include "unixrelay.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using HV::Mixer::SystemMixer;

using quarn::test::OwnStream;
using quarn::test::PulseServer;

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
    EXPECT_FALSE(mixer.SetStreamVolume("", 40));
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
    EXPECT_FALSE(mixer->SetStreamVolume("", 40)) << "no stream of ours yet";
    EXPECT_EQ(mixer->GetStreamVolume(""), 0);

    ASSERT_TRUE(mixer->SetOutputVolume("", 80));
    OwnStream stream(pulse.server());
    ASSERT_TRUE(stream.ok());
    // The server reports the new stream on its own time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return mixer->SetStreamVolume("", 40); }, 5000));
    EXPECT_EQ(mixer->GetStreamVolume(""), 40);
    EXPECT_EQ(mixer->GetOutputVolume(""), 80);
    ASSERT_TRUE(mixer->SetStreamMute("", true));
    EXPECT_TRUE(mixer->GetStreamMute(""));
    EXPECT_FALSE(mixer->GetOutputMute(""));
}

// The program's streams are those on the device named; a name that reaches no device, or a
// device the program plays nothing on, fails and changes nothing.
TEST_F(SystemMixerOnPulse, StreamsAreThoseOnTheNamedDevice)
{
    OwnStream stream(pulse.server(), "quarn_headset");
    ASSERT_TRUE(stream.ok());
    ASSERT_TRUE(QTest::qWaitFor([this] { return mixer->SetStreamVolume("quarn_headset", 30); }, 5000));
    struct Case { const char* name; int percent; bool set; int headset; };
    const Case cases[] = {
        {"Memory device", 20, false, 30},
        {"quarn_out", 21, false, 30},
        {"", 22, false, 30},
        {"Studio", 23, true, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixer->SetStreamVolume(c.name, c.percent), c.set) << c.name;
        EXPECT_EQ(mixer->SetStreamMute(c.name, true), c.set) << c.name;
        EXPECT_EQ(mixer->GetStreamVolume("quarn_headset"), c.headset) << c.name;
        EXPECT_EQ(mixer->GetStreamMute("quarn_headset"), c.set) << c.name;
        ASSERT_TRUE(mixer->SetStreamMute("quarn_headset", false));
    }
    EXPECT_EQ(mixer->GetStreamVolume("Memory device"), 0);
    EXPECT_EQ(mixer->GetStreamVolume("quarn_out"), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"list", "sink-inputs"}).contains("23%"); }, 5000));
}

// A report the server made before it handled a change sent from here arrives after that change
// and must not undo it: the server's answer to a read the mixer sent before its own change is
// held back at a relay until the change has gone out, then let through.
TEST_F(SystemMixerOnPulse, AReportOlderThanAChangeMadeHereDoesNotUndoIt)
{
    QTemporaryDir dir;
    UnixRelay relay((dir.path() + "/relay").toStdString(), pulse.socket().toStdString());
    ASSERT_TRUE(relay.start());
    SystemMixer mixed(relay.address());
    ASSERT_FALSE(mixed.GetOutputMute(""));
    const auto readHeld = [&relay] { return QTest::qWaitFor([&relay] { return relay.heldUp() > 0; }, 5000); };

    // The mute's event is held until the mixer's read of the device, the answer to that event,
    // is held on its way to the server.
    relay.holdDown(true);
    ASSERT_TRUE(mixed.SetOutputMute("", true));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"get-sink-mute", "quarn_out"}).contains("yes"); }, 5000));
    relay.holdUp(true);
    relay.holdDown(false);
    ASSERT_TRUE(readHeld()) << "the mixer reads the device after the server's event";

    // The unmute goes out behind that read; the server answers both, the read first.
    ASSERT_TRUE(mixed.SetOutputMute("", false));
    EXPECT_FALSE(mixed.GetOutputMute(""));
    relay.holdDown(true);
    relay.holdUp(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return pulse.pactl({"get-sink-mute", "quarn_out"}).contains("no"); }, 5000));
    // Everything the server said so far reaches the mixer; its next read waits at the relay, so
    // what the mixer holds now is what those answers made of it.
    relay.holdUp(true);
    relay.holdDown(false);
    ASSERT_TRUE(readHeld()) << "the mixer reads the device after the unmute's event";
    EXPECT_FALSE(mixed.GetOutputMute("")) << "the answer to the older read undid the unmute";

    relay.holdUp(false);
    QTest::qWait(100);
    EXPECT_FALSE(mixed.GetOutputMute(""));
    EXPECT_TRUE(pulse.pactl({"get-sink-mute", "quarn_out"}).contains("no"));
}

} // namespace
