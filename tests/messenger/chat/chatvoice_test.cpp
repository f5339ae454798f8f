// A room's voice chat with two members signed in to the messenger server, whose external
// services name the test's own mumble-server as the voice server.
#include "messenger/chat/chatdialog.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatparticipanttree.h"
#include "messenger/chat/chatparticipanttreechild.h"
#include "messenger/chat/chatroom.h"
#include "messenger/chat/chatvoice.h"
#include "messenger/chat/pushtotalkhook.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/voice/voicebutton.h"

#include "chatmembers.h"
#include "voiceworld.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace quarn::test;

namespace {

// The voice server the member's own messenger server names.
std::pair<QString, quint16> voiceServerOf(const Member& m)
{
    bool answered = false;
    std::pair<QString, quint16> server;
    QObject receiver;
    QObject::connect(m.bridge(), &HVMsgLibInterface::singal_OnGetVoiceServerInfo, &receiver,
                     [&](bool success, const std::string& domain, const std::string& port) {
                         answered = true;
                         if (success)
                             server = {QString::fromStdString(domain), quint16(std::stoi(port))};
                     });
    m.bridge()->RequestGetVoiceServerInfo();
    return QTest::qWaitFor([&] { return answered; }, 10000) ? server : std::pair<QString, quint16>();
}

void storeVoice(int transmitType)
{
    VoiceConfigInfo voice;
    voice.firstConfig = false;
    voice.inputDevice = QString::fromStdWString(HV::Voice::MemoryAudio::DeviceName());
    voice.outputDevice = voice.inputDevice;
    voice.inputVolume = 100;
    voice.outputVolume = 100;
    voice.transmitType = transmitType;
    QLocalConfig::Instance()->setVoiceConfig(voice, false);
}

class RoomVoice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        voiceServer = new MumbleServer;
        ASSERT_TRUE(voiceServer->start()) << voiceServer->error().toStdString();
        world = new MessengerWorld;
        world->setVoiceServer(voiceServer->host(), voiceServer->port());
        world->addMember(301, "Member 301");
        world->addMember(302, "Member 302");
        world->addFriendship(301, 302);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        delete voiceServer;
        world = nullptr;
        voiceServer = nullptr;
    }
    void TearDown() override { ChatManager::Instance()->Clear(); }

    // Alice's room with bob and its voice chat, wired as the chat window wires it.
    struct AliceRoom
    {
        AliceRoom(Member& alice, MumbleServer& server)
            : room(alice.bridge(), ChatRoom::Single, member(302), QString())
            , voice(&room, alice.bridge())
        {
            room.Start();
            voice.client().lib().SetTrustedCertificates(server.certificatePem().toStdString());
            voice.client().lib().UseMemoryAudio(audio);
            voice.setAsker([this](const QString& text, int, const QString& title) {
                asked.push_back(title + ": " + text);
                return 1;
            });
            storeVoice(0);
            voice.LoadVoiceDeviceInfo();
            const auto [host, port] = voiceServerOf(alice);
            voice.SyncVoiceServerInfo(VoiceServerInfo(host, port));
            voice.setChannelName("room of 301");
        }
        bool hasLine(const QString& text) const
        {
            for (const ChatLine& line : room.lines())
                if (line.text == text)
                    return true;
            return false;
        }
        const VoiceMemberState* row(const char* id) const { return voice.members().find(id); }

        ChatRoom room;
        ChatVoice voice;
        std::shared_ptr<HV::Voice::MemoryAudio> audio = std::make_shared<HV::Voice::MemoryAudio>();
        std::vector<QString> asked;
    };

    static MessengerWorld* world;
    static MumbleServer* voiceServer;
};
MessengerWorld* RoomVoice::world = nullptr;
MumbleServer* RoomVoice::voiceServer = nullptr;

TEST_F(RoomVoice, TwoMembersTalkAndMuteDeafenAndPushToTalkDecideWhatIsHeard)
{
    Member a(*world, 301);
    Member b(*world, 302);
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());
    AliceRoom alice(a, *voiceServer);
    EXPECT_EQ(alice.voice.voiceHost(), voiceServer->host()) << "the voice server is the member's own server's";
    EXPECT_EQ(alice.voice.voicePort(), voiceServer->port());

    std::vector<std::string> invitedChannels;
    QObject::connect(b.bridge(), &HVMsgLibInterface::signal_OnSysMsgForVoiceInvite, &b.minParent,
                     [&](HV::Messenger::roomIndex, const std::string&, const std::string&, const std::string&,
                         const std::string& channel, const std::wstring&, const std::string&) {
                         invitedChannels.push_back(channel);
                     });
    alice.voice.slot_OnVoice();
    EXPECT_FALSE(alice.voice.buttonEnabled()) << "the button waits for the start";
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.voice.GetVoiceButtonState() == 2; }, 15000))
        << voiceServer->log().toStdString();
    EXPECT_TRUE(alice.voice.buttonEnabled());
    EXPECT_EQ(ChatManager::Instance()->voiceRoom(), &alice.room);
    EXPECT_TRUE(alice.hasLine("Voice chatting start."));
    ASSERT_NE(alice.row("301"), nullptr);
    EXPECT_TRUE(alice.row("301")->inVoice);

    // Bob is invited to the channel alice made and joins it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !invitedChannels.empty(); }, 10000));
    const unsigned channel = unsigned(std::stoul(invitedChannels.front()));
    EXPECT_EQ(channel, alice.voice.channelId());
    VoiceMember bob(*voiceServer, "302");
    ASSERT_TRUE(bob.client.Start(&bob.owner, true, bob.devices,
                                 VoiceStartInfo::ForJoin(voiceServer->host(), voiceServer->port(), channel), &bob.login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.row("302") && alice.row("302")->inVoice; }, 10000));
    EXPECT_NE(alice.row("302")->session, 0u);
    EXPECT_EQ(alice.voice.members().rows().front().inVoice, true) << "members in voice are listed first";

    EXPECT_NEAR(frequencyOf(heardWhileSaying(*alice.audio, *bob.audio, 440)), 440.0, 15.0);
    EXPECT_NEAR(frequencyOf(heardWhileSaying(*bob.audio, *alice.audio, 660)), 660.0, 20.0);

    alice.voice.client().lib().MuteSelf(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.row("301")->selfMute; }, 5000));
    EXPECT_LT(loudnessOf(heardWhileSaying(*alice.audio, *bob.audio)), 100.0) << "a muted member was heard";
    alice.voice.client().lib().MuteSelf(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.row("301")->selfMute; }, 5000));

    alice.voice.client().lib().DeafSelf(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.row("301")->selfDeaf; }, 5000));
    EXPECT_LT(loudnessOf(heardWhileSaying(*bob.audio, *alice.audio)), 100.0) << "a deafened member heard speech";
    EXPECT_TRUE(alice.row("301")->selfMute) << "the server mutes whom it deafens";
    alice.voice.client().lib().DeafSelf(false);
    alice.voice.client().lib().MuteSelf(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.row("301")->selfDeaf && !alice.row("301")->selfMute; }, 5000));

    // Push-to-talk from the stored settings: silent until the key is held.
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    voice.transmitType = 1;
    QLocalConfig::Instance()->setVoiceConfig(voice, false);
    PushToTalkHook::Instance()->setWholeDisplayAllowed(false);
    alice.voice.ApplyVoiceConfig();
    EXPECT_EQ(alice.voice.client().lib().GetAudioTransmitType(), HV::Voice::TransmitPushToTalk);
    EXPECT_LT(loudnessOf(heardWhileSaying(*alice.audio, *bob.audio)), 100.0) << "speech without the key came through";
    QWidget window;
    window.show();
    QTest::keyPress(&window, Qt::Key_Alt);
    EXPECT_GT(loudnessOf(heardWhileSaying(*alice.audio, *bob.audio)), 1000.0) << "the key did not open the microphone";
    QTest::keyRelease(&window, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_LT(loudnessOf(heardWhileSaying(*alice.audio, *bob.audio)), 100.0) << "the microphone stayed open";
    storeVoice(0);
    alice.voice.ApplyVoiceConfig();

    // Bob leaves: his row leaves the voice chat; alice's goes on.
    bob.client.JoinRootChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.row("302")->inVoice; }, 5000));
    EXPECT_TRUE(alice.voice.voiceRunning());

    // Alice leaves after confirming: the channel stays offered as waiting, the room is free.
    alice.voice.slot_OnVoice();
    EXPECT_EQ(alice.asked.back(), "Voice chatting close: Would you like to close voice chat?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.voice.voiceRunning(); }, 5000));
    EXPECT_EQ(alice.voice.GetVoiceButtonState(), 1);
    EXPECT_EQ(ChatManager::Instance()->voiceRoom(), nullptr);
    EXPECT_FALSE(alice.voice.client().isPumping());
    EXPECT_FALSE(alice.row("301")->inVoice);
    EXPECT_TRUE(alice.hasLine("Voice chatting end."));
}

// A member's own mute shows on that member's row in the other members' windows too.
TEST_F(RoomVoice, AnotherMembersMuteShowsOnTheirRow)
{
    Member a(*world, 301);
    ASSERT_TRUE(a.connected());
    AliceRoom alice(a, *voiceServer);
    alice.voice.slot_OnVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.voice.GetVoiceButtonState() == 2; }, 15000));
    VoiceMember bob(*voiceServer, "302");
    ASSERT_TRUE(bob.client.Start(&bob.owner, true, bob.devices,
                                 VoiceStartInfo::ForJoin(voiceServer->host(), voiceServer->port(),
                                                         alice.voice.channelId()),
                                 &bob.login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.row("302") && alice.row("302")->inVoice; }, 10000));
    EXPECT_FALSE(alice.row("302")->selfMute);

    bob.client.lib().MuteSelf(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alice.row("302")->selfMute; }, 5000)) << "bob's mute never showed";
    EXPECT_FALSE(alice.row("301")->selfMute) << "alice's own row took bob's mute";
    bob.client.lib().MuteSelf(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alice.row("302")->selfMute; }, 5000));

    // Alice's own mute still reaches only her row.
    alice.voice.client().lib().MuteSelf(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.row("301")->selfMute; }, 5000));
    EXPECT_FALSE(alice.row("302")->selfMute);
    alice.voice.client().lib().MuteSelf(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alice.row("301")->selfMute; }, 5000));
}

// Leaving a one-to-one voice chat whose channel stays keeps it as the peer's invitation; one the
// registry already holds for the peer is not replaced.
TEST_F(RoomVoice, LeavingWhileTheChannelStaysKeepsThePeersInvitation)
{
    Member a(*world, 301);
    ASSERT_TRUE(a.connected());
    AliceRoom alice(a, *voiceServer);
    // The panel's connection step has set the registry up (its voice server is in), then the
    // registry alone: the peer's offline presence would rightly drop the invitation.
    ASSERT_TRUE(QTest::qWaitFor([] { return ChatManager::Instance()->GetVoiceServerInfo().first; }, 10000));
    ChatManager::Instance()->ConnectMessengerSignals(nullptr);
    const std::string peer = member(302).jid.toStdString();
    const auto& kept = ChatManager::Instance()->pendingVoiceInvites();

    alice.room.setVoiceChannelId(41);
    alice.voice.EndVoiceChat(1);
    ASSERT_EQ(kept.count(peer), 1u);
    EXPECT_EQ(kept.at(peer).channelId, 41);
    EXPECT_EQ(kept.at(peer).server.domain, alice.voice.voiceHost());

    alice.room.setVoiceChannelId(42);
    alice.voice.EndVoiceChat(1);
    EXPECT_EQ(kept.at(peer).channelId, 41) << "the invitation held stays as it is";
}

// A room closed during voice chat closes even when the voice server never answers.
TEST_F(RoomVoice, ClosingDuringVoiceChatEndsAfterABoundedWait)
{
    Member a(*world, 301);
    ASSERT_TRUE(a.connected());
    AliceRoom alice(a, *voiceServer);
    alice.voice.slot_OnVoice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.voice.GetVoiceButtonState() == 2; }, 15000));

    QSignalSpy quit(&alice.voice, &ChatVoice::signal_QuitRoom);
    voiceServer->freeze(true);
    EXPECT_FALSE(alice.voice.RequestExit()) << "the room closed before the voice chat ended";
    EXPECT_TRUE(alice.voice.closingWithVoice());
    const bool closed = quit.wait(ChatVoice::kCloseWaitMs + 3000);
    voiceServer->freeze(false);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(alice.voice.voiceRunning());
    EXPECT_FALSE(alice.voice.client().isPumping());
    EXPECT_EQ(ChatManager::Instance()->voiceRoom(), nullptr);
}

TEST_F(RoomVoice, OneVoiceRoomAtATimeAndNoServerNoStart)
{
    Member a(*world, 301);
    ASSERT_TRUE(a.connected());
    AliceRoom alice(a, *voiceServer);
    ChatRoom other(a.bridge(), ChatRoom::Multi, ChatMemberInfo{}, QString());
    ChatVoice otherVoice(&other, a.bridge());
    std::vector<QString> asked;
    otherVoice.setAsker([&](const QString&, int, const QString& title) { asked.push_back(title); return 1; });

    otherVoice.slot_OnVoice();
    EXPECT_FALSE(otherVoice.voiceRunning());
    ASSERT_FALSE(other.lines().empty());
    EXPECT_TRUE(other.lines().back().text.startsWith("The Voice server information has not set, yet."));

    alice.voice.slot_OnVoice();
    otherVoice.SyncVoiceServerInfo(VoiceServerInfo(voiceServer->host(), voiceServer->port()));
    otherVoice.slot_OnVoice();
    EXPECT_EQ(asked, std::vector<QString>{"Voice chatting duplicated excute"});
    EXPECT_FALSE(otherVoice.voiceRunning());
    EXPECT_EQ(ChatManager::Instance()->voiceRoom(), &alice.room);
}

// The chat window's voice button runs the room's voice chat with the registry's voice server;
// its own member row shows it, and closing the window leaves the channel first.
TEST_F(RoomVoice, TheWindowsVoiceButtonStartsAndClosingEndsVoice)
{
    const ShotTranslation language;
    Member a(*world, 301);
    ASSERT_TRUE(a.connected());
    ChatManager::Instance()->ConnectMessengerSignals(a.bridge());
    const auto [host, port] = voiceServerOf(a);
    ASSERT_TRUE(QTest::qWaitFor([] { return ChatManager::Instance()->GetVoiceServerInfo().first; }, 5000));
    storeVoice(0);

    auto room = std::make_unique<ChatRoom>(a.bridge(), ChatRoom::Single, member(302), QString());
    QPointer<ChatDialog> window = new ChatDialog(room.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    ChatVoice* voice = window->voice();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->voiceHost(), host);
    voice->client().lib().SetTrustedCertificates(voiceServer->certificatePem().toStdString());
    auto audio = std::make_shared<HV::Voice::MemoryAudio>();
    voice->client().lib().UseMemoryAudio(audio);
    voice->LoadVoiceDeviceInfo();
    window->show();

    auto* button = window->findChild<VoiceButton*>("btnVoice");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetVoiceState(), 0);
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->GetVoiceState() == 2; }, 15000));
    EXPECT_TRUE(window->IsVoiceChatRunning());
    EXPECT_EQ(window->GetVoiceButtonState(), 2);
    ChatParticipantTreeChild* own = nullptr;
    for (ChatParticipantTreeChild* row : window->memberTree()->memberRows())
        if (!row->isOtherMember())
            own = row;
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->inVoice());
    // The own row's microphone button mutes through the server and the row hears it back.
    own->slot_clickMic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->members().find("301")->selfMute; }, 5000));
    own->slot_clickMic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !voice->members().find("301")->selfMute; }, 5000));
    // The peer is in the chat (as the registry adds one who opened it), joins the voice chat
    // and mutes: the window shows it on the peer's row.
    window->AddMember(member(302));
    VoiceMember peer(*voiceServer, "302");
    ASSERT_TRUE(peer.client.Start(&peer.owner, true, peer.devices,
                                  VoiceStartInfo::ForJoin(voiceServer->host(), voiceServer->port(), voice->channelId()),
                                  &peer.login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->members().find("302") && voice->members().find("302")->inVoice; },
                                10000));
    peer.client.lib().MuteSelf(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->members().find("302")->selfMute; }, 5000));
    const QString shots = qEnvironmentVariable("QUARN_SCREENSHOT_DIR", a.test.env().root());
    window->memberToggle()->setChecked(true);  // the voice rows in the picture
    window->resize(360, 560);
    QTest::qWait(100);
    const QString lang = qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en");
    EXPECT_TRUE(window->grab().save(shots + "/chat-voice-running-" + lang + ".png"));

    // Closing asks first (answered Ok), then waits for the voice chat to end.
    QTimer::singleShot(300, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->done(1);
    });
    window->slot_OnExit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !voice->voiceRunning(); }, 8000));
    EXPECT_EQ(ChatManager::Instance()->voiceRoom(), nullptr);
    window.clear();
}

} // namespace
