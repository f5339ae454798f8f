// The voice library and the system mixer are modules of their own: a member signed in, with a
// chat window open, has neither them nor what they link (protobuf, Opus, Qt Multimedia) mapped;
// the first voice chat loads the voice library, the first volume asked for the mixer. Each case
// runs in a process of its own (ctest), so nothing an earlier case loaded is mapped yet.
#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/chat/chatvoice.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/voice/audiomixer.h"
#include "messenger/voice/voicebutton.h"

#include "chatmembers.h"
#include "mumbleserver.h"
#include "processmaps.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using quarn::test::MumbleServer;

namespace {

using quarn::test::isMapped;

// The voice stack, which this test program does not link, so that only the messenger can have
// loaded it.
const char* const kVoiceParts[] = {"libquarn_voicemodule.so", "libprotobuf.so", "libopus.so", "libQt5Multimedia.so"};
const char kMixerModule[] = "libquarn_mixermodule.so";

TEST(VoiceModules, TheMessengerLinksNoneOfTheVoiceStack)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(linked.contains(QLatin1String("libQt5Widgets.so"))) << linked.toStdString();
    for (const char* part : kVoiceParts)
        EXPECT_FALSE(linked.contains(QLatin1String(part))) << part;
    EXPECT_FALSE(linked.contains(QLatin1String(kMixerModule)));
    EXPECT_FALSE(linked.contains(QLatin1String("libpulse.so")));
}

TEST(VoiceModules, TheVoiceStackComesWithTheFirstVoiceChatAndTheMixerWithTheFirstVolume)
{
    MumbleServer voiceServer;
    ASSERT_TRUE(voiceServer.start()) << voiceServer.error().toStdString();
    MessengerWorld world;
    world.setVoiceServer(voiceServer.host(), voiceServer.port());
    world.addMember(301, "Member 301");
    world.addMember(302, "Member 302");
    world.addFriendship(301, 302);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();

    Member a(world, 301);
    ASSERT_TRUE(a.connected());
    // The voice server's certificate reaches the library the way a private deployment's does,
    // so that nothing touches the library before the voice button.
    const QString ca = a.test.env().writeFile("voice-ca.pem", voiceServer.certificatePem());
    a.test.env().setEnv("HVZU_CA_FILE", ca.toLocal8Bit());
    VoiceConfigInfo stored;
    stored.firstConfig = false;
    QLocalConfig::Instance()->setVoiceConfig(stored, false);
    ChatManager::Instance()->ConnectMessengerSignals(a.bridge());
    ASSERT_TRUE(QTest::qWaitFor([] { return ChatManager::Instance()->GetVoiceServerInfo().first; }, 10000));

    auto room = std::make_unique<ChatRoom>(a.bridge(), ChatRoom::Single, member(302), QString());
    QPointer<ChatDialog> window = new ChatDialog(room.get());
    window->show();
    ChatVoice* voice = window->voice();
    ASSERT_NE(voice, nullptr);
    QTest::qWait(200);
    for (const char* part : kVoiceParts)
        EXPECT_FALSE(isMapped(QLatin1String(part))) << part << " is mapped after the sign-in";
    EXPECT_FALSE(isMapped(QLatin1String(kMixerModule)));

    auto* button = window->findChild<VoiceButton*>("btnVoice");
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->GetVoiceState() == 2; }, 15000)) << "the voice chat runs";
    EXPECT_TRUE(voice->client().available());
    for (const char* part : kVoiceParts)
        EXPECT_TRUE(isMapped(QLatin1String(part))) << part << " is not mapped with the voice chat";
    EXPECT_FALSE(isMapped(QLatin1String(kMixerModule))) << "no volume was asked for";

    AudioMixer::Instance().GetMicVolume(voice->client().lib().GetCurrentInputDevice());
    EXPECT_TRUE(isMapped(QLatin1String(kMixerModule)));

    voice->client().JoinRootChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !voice->voiceRunning(); }, 8000));
    delete window.data();
    ChatManager::Instance()->Clear();
}

} // namespace
