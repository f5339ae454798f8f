// The messenger's mixer against a private sound server: the device name the voice library
// reports chooses what every call changes, the program's own playback included.
#include "messenger/voice/audiomixer.h"
#include "pulseserver.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using quarn::test::OwnStream;
using quarn::test::PulseServer;

// A name that reaches no playback device fails every speaker call and changes nothing, the
// program's own playback as much as the device's.
TEST(AudioMixerOnPulse, AnUnknownSpeakerNameFailsAndChangesNothing)
{
    PulseServer pulse;
    if (!pulse.start())
        GTEST_SKIP() << "PulseAudio is not installed or cannot run here: " << pulse.log().toStdString();
    AudioMixer mixer(pulse.server());
    OwnStream stream(pulse.server(), "quarn_headset");
    ASSERT_TRUE(stream.ok());
    ASSERT_TRUE(QTest::qWaitFor([&mixer] { return mixer.SetSpeakerVolume(L"quarn_headset", 30); }, 5000));
    ASSERT_TRUE(mixer.SetSpeakerMasterVolume(L"quarn_headset", 60));

    const std::wstring unknown = L"Memory device";
    EXPECT_FALSE(mixer.SetSpeakerVolume(unknown, 20));
    EXPECT_FALSE(mixer.SetSpeakerMute(unknown, true));
    EXPECT_FALSE(mixer.SetSpeakerMute(unknown, false));
    EXPECT_FALSE(mixer.SetSpeakerMasterMute(unknown, true));
    EXPECT_FALSE(mixer.SetSpeakerMasterVolume(unknown, 10));
    EXPECT_EQ(mixer.GetSpeakerVolume(unknown), 0);
    EXPECT_FALSE(mixer.GetSpeakerMute(unknown));

    EXPECT_EQ(mixer.GetSpeakerVolume(L"quarn_headset"), 30);
    EXPECT_FALSE(mixer.GetSpeakerMute(L"quarn_headset"));
    EXPECT_EQ(mixer.GetSpeakerMasterVolume(L"quarn_headset"), 60);
    EXPECT_FALSE(mixer.GetSpeakerMasterMute(L"quarn_headset"));
    QTest::qWait(200);  // whatever was sent has reached the server
    EXPECT_TRUE(pulse.pactl({"list", "sink-inputs"}).contains("30%"));
    EXPECT_FALSE(pulse.pactl({"list", "sink-inputs"}).contains("Mute: yes"));

    // The device the program plays on takes the same calls.
    EXPECT_TRUE(mixer.SetSpeakerMute(L"Studio", true));
    EXPECT_TRUE(mixer.GetSpeakerMute(L"quarn_headset"));
    EXPECT_FALSE(mixer.GetSpeakerMasterMute(L"quarn_headset")) << "muting the program leaves the device";
    EXPECT_TRUE(mixer.SetSpeakerMute(L"quarn_headset", false));
    EXPECT_FALSE(mixer.GetSpeakerMute(L"quarn_headset"));
}

} // namespace
