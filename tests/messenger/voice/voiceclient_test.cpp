// The room's voice client on a real mumble-server.
#include "messengertestenv.h"
#include "voiceworld.h"

#include "messenger/core/messengercontext.h"
#include "messenger/voice/voicesetting.h"
#include "messenger/voice/voicewizardmic.h"
#include "messenger/voice/voicewizardsetting.h"
#include "platform/voicelib/voicemoduleloader.h"

#include <QProgressBar>
#include <QSlider>

#include <gtest/gtest.h>

using namespace quarn::test;

namespace {

class VoiceClientOnServer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }

    bool startCreating(VoiceMember& m, const QString& room = "room one")
    {
        return m.client.Start(&m.owner, false, m.devices, VoiceStartInfo::ForCreate(server.host(), server.port(), room),
                              &m.login);
    }

    MessengerTestEnv env;
    MumbleServer server;
};

TEST(VoiceClient, StartWithoutOwnerOrServerDoesNothingOrReportsOnce)
{
    MessengerTestEnv env;
    MumbleServer notStarted;
    VoiceMember alice(notStarted, "alice");
    EXPECT_EQ(getMessengerContext()->voiceClient, &alice.client);
    EXPECT_FALSE(alice.client.Start(nullptr, false, alice.devices, VoiceStartInfo::ForCreate("127.0.0.1", 1, "r"), &alice.login));
    EXPECT_TRUE(alice.owner.calls.empty());
    EXPECT_FALSE(alice.client.isPumping());

    // No server known: the library refuses, the room hears the code once, nothing pumps.
    EXPECT_FALSE(alice.client.Start(&alice.owner, false, alice.devices, VoiceStartInfo::ForCreate("", 0, "r"), &alice.login));
    EXPECT_EQ(alice.owner.errors, std::vector<int>{HV::Voice::Error::NoServer});
    EXPECT_FALSE(alice.client.isPumping());
    EXPECT_FALSE(alice.client.isRunning());
}

// A voice module that cannot serve leaves the messenger without voice and nothing worse: the
// room hears "unavailable" once, no session or pump starts, no device is listed, the settings
// given are kept.
TEST(VoiceClient, WithoutItsModuleVoiceIsUnavailable)
{
    MessengerTestEnv env;
    const QString elfStart = QStringLiteral("\x7f" "ELF");
    struct Case
    {
        const char* description;
        QString file;
    };
    const Case cases[] = {
        {"a missing module", env.env().root() + "/lib/libquarn_voicemodule.so"},
        {"a damaged module",
         env.env().writeFile("damaged/libquarn_voicemodule.so", elfStart.toLatin1() + QByteArray(4096, 'x'))},
        {"a library without the entry", qEnvironmentVariable("QUARN_BUILD_DIR") + "/lib/libquarn_mixermodule.so"},
    };
    for (const Case& c : cases) {
        VoiceClient client([file = c.file] { return HV::Voice::VoiceModuleLoader::moduleAt(file); });
        OwnerLog owner;
        EXPECT_FALSE(client.available()) << c.description;
        EXPECT_FALSE(client.Start(&owner, false, HV::Voice::DeviceInitInfo(),
                                  VoiceStartInfo::ForCreate("127.0.0.1", 64738, "r"), nullptr))
            << c.description;
        EXPECT_EQ(owner.errors, std::vector<int>{HV::Voice::Error::Unavailable}) << c.description;
        EXPECT_FALSE(client.isRunning()) << c.description;
        EXPECT_FALSE(client.isPumping()) << c.description;
        EXPECT_EQ(client.GetInputDevices().GetCount(), 0) << c.description;
        EXPECT_EQ(client.lib().GetOutputDevices().GetCount(), 0) << c.description;
        client.SetMicVolume(40);
        EXPECT_EQ(client.GetMicVolume(), 40u) << c.description;
        EXPECT_FALSE(client.JoinRootChannel()) << c.description;
    }
}

TEST_F(VoiceClientOnServer, UnreachableServerEndsWithOneErrorAndStopsThePump)
{
    VoiceMember alice(server, "alice");
    ASSERT_TRUE(alice.client.Start(&alice.owner, false, alice.devices,
                                   VoiceStartInfo::ForCreate(server.host(), freeTcpUdpPort(), "r"), &alice.login));
    EXPECT_TRUE(alice.client.isPumping());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.owner.errors.empty(); }, 10000));
    EXPECT_EQ(alice.owner.errors, std::vector<int>{HV::Voice::Error::ConnectFailed});
    EXPECT_FALSE(alice.client.isPumping());
    EXPECT_FALSE(alice.client.isRunning());
}

// Create after the server synchronised, join by the created channel's id, and only the own
// return to the root channel ends a member's voice chat.
TEST_F(VoiceClientOnServer, CreateThenJoinAndOnlyTheOwnLeaveEndsVoice)
{
    VoiceMember alice(server, "alice");
    VoiceMember bob(server, "bob");
    ASSERT_TRUE(startCreating(alice));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.owner.has("created"); }, 10000)) << server.log().toStdString();
    EXPECT_NE(alice.owner.channel, 0u);
    EXPECT_EQ(alice.client.startInfo().channelId, alice.owner.channel);
    EXPECT_NE(alice.client.ownSession(), 0u);

    ASSERT_TRUE(bob.client.Start(&bob.owner, true, bob.devices,
                                 VoiceStartInfo::ForJoin(server.host(), server.port(), alice.owner.channel), &bob.login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob.owner.has("joined"); }, 10000));
    EXPECT_FALSE(bob.owner.has("created"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.owner.usersIn.empty(); }, 5000));
    EXPECT_EQ(alice.owner.usersIn.back(), "bob");

    bob.client.JoinRootChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob.owner.has("end 1"); }, 5000));
    EXPECT_FALSE(bob.client.isPumping());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.owner.usersOut.empty(); }, 5000));
    EXPECT_EQ(alice.owner.usersOut.front(), "bob");
    QTest::qWait(600);
    EXPECT_FALSE(alice.owner.has("end 1")) << "another member's leave ended this member's voice chat";
    EXPECT_TRUE(alice.client.isPumping());
}

TEST_F(VoiceClientOnServer, JoiningAGoneChannelIsReportedAndVoiceGoesOn)
{
    VoiceMember bob(server, "bob");
    ASSERT_TRUE(bob.client.Start(&bob.owner, true, bob.devices, VoiceStartInfo::ForJoin(server.host(), server.port(), 4242),
                                 &bob.login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bob.owner.errors.empty(); }, 10000));
    EXPECT_EQ(bob.owner.errors.front(), HV::Voice::Error::NoSuchChannel);
    EXPECT_TRUE(bob.client.isPumping()) << "the room makes the channel instead; the session must stay";
}

TEST_F(VoiceClientOnServer, DestroyingAClientEndsItsSessionOnTheServer)
{
    VoiceMember alice(server, "alice");
    ASSERT_TRUE(startCreating(alice));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.owner.has("created"); }, 10000));
    {
        VoiceMember bob(server, "bob");
        ASSERT_TRUE(bob.client.Start(&bob.owner, true, bob.devices,
                                     VoiceStartInfo::ForJoin(server.host(), server.port(), alice.owner.channel), &bob.login));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bob.owner.has("joined"); }, 10000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.owner.usersOut.empty(); }, 5000))
        << "the destroyed client's session stayed on the server";
}

// The meters show the microphone's level while the member speaks, and fall back in silence.
TEST_F(VoiceClientOnServer, LevelMetersFollowTheMicrophone)
{
    VoiceMember alice(server, "alice");
    ASSERT_TRUE(startCreating(alice));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.owner.has("created"); }, 10000));
    VoiceWizardSetting wizard(nullptr, &alice.client);
    VoiceSetting settings(nullptr, &alice.client);
    QSlider* gauge = wizard.micPage()->levelGauge();
    QProgressBar* meter = settings.levelMeter();
    EXPECT_TRUE(gauge->isEnabled());
    EXPECT_EQ(gauge->value(), 0);

    alice.audio->Say(tone(440, 2.0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gauge->value() > 4000 && meter->value() > 4000; }, 3000))
        << "gauge " << gauge->value() << ", meter " << meter->value();
    EXPECT_LE(gauge->value(), 8100) << "the level is the recorded peak, never more";
    EXPECT_TRUE(QTest::qWaitFor([&] { return gauge->value() < 100 && meter->value() < 100; }, 4000))
        << "the meters stayed up after the speech";
}

} // namespace
