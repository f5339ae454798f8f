#include "mumbleserver.h"
#include "platform/voicelib/lib.h"

#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace HV::Voice;

// Records what the library reports, as the voice client would see it.
struct Recorder : Callback
{
    std::vector<int> errors;
    std::vector<int> disconnects;
    bool connected = false;
    unsigned ownSession = 0;
    std::vector<User> userStates;
    std::vector<User> removed;
    std::vector<User> selfMutes;
    std::vector<Channel> removedChannels;

    void OnError(int code) override { errors.push_back(code); }
    void OnConnect() override { connected = true; }
    void OnDisconnect(int reason) override { disconnects.push_back(reason); }
    void OnServerSync(unsigned session) override { ownSession = session; }
    void OnChannelRemoved(const Channel& channel) override { removedChannels.push_back(channel); }
    void OnUserState(const User& user) override { userStates.push_back(user); }
    void OnUserRemoved(const User& user) override { removed.push_back(user); }
    void OnUserSelfMute(const User& user) override { selfMutes.push_back(user); }

    // The channel the own user is in now, 0 when in the root channel or unknown.
    unsigned ownChannel() const
    {
        unsigned channel = 0;
        for (const User& user : userStates)
            if (user.GetSession() == ownSession && ownSession != 0)
                channel = user.GetCurrentChannel();
        return channel;
    }
};

struct Client
{
    Recorder events;
    Lib lib{events};
    std::shared_ptr<MemoryAudio> audio = std::make_shared<MemoryAudio>();

    Client(quarn::test::MumbleServer& server, const QString& name, const QString& password)
    {
        const auto [certificate, key] = server.makeClientIdentity(name);
        EXPECT_TRUE(lib.SetClientIdentity(certificate.toStdString(), key.toStdString()));
        lib.SetServerInfo(server.host().toStdWString(), server.port());
        lib.SetTrustedCertificates(server.certificatePem().toStdString());
        lib.SetUserInfo(name.toStdWString(), password.toStdWString(), L"HVMessenger");
        lib.UseMemoryAudio(audio);
        lib.SetDeviceInfo(DeviceInitInfo{});
    }
};

std::vector<int16_t> tone(double hz, double seconds)
{
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * MemoryAudio::kSampleRate));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / MemoryAudio::kSampleRate));
    return pcm;
}

// Frequency from the rising zero crossings; the codec keeps a clean tone's pitch.
double frequencyOf(const std::vector<int16_t>& pcm)
{
    int crossings = 0;
    for (size_t i = 1; i < pcm.size(); ++i)
        if (pcm[i - 1] < 0 && pcm[i] >= 0)
            ++crossings;
    return crossings * double(MemoryAudio::kSampleRate) / double(pcm.size());
}

double rmsOf(const std::vector<int16_t>& pcm)
{
    double sum = 0;
    for (const int16_t s : pcm)
        sum += double(s) * s;
    return pcm.empty() ? 0 : std::sqrt(sum / double(pcm.size()));
}

class VoiceLibOnServer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }

    // Pumps every client the way the voice client's timer does, until done() or the timeout.
    bool pumpUntil(std::vector<Client*> clients, const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            for (Client* client : clients)
                client->lib.ExecuteCallback();
            if (done())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    void pumpFor(std::vector<Client*> clients, int ms)
    {
        pumpUntil(std::move(clients), [] { return false; }, ms);
    }

    // alice creates the room's channel, bob joins it by its id.
    unsigned meetInOneChannel(Client& alice, Client& bob)
    {
        EXPECT_EQ(alice.lib.Start(), Error::Success);
        EXPECT_EQ(bob.lib.Start(), Error::Success);
        EXPECT_TRUE(pumpUntil({&alice, &bob}, [&] {
            return alice.events.ownSession != 0 && bob.events.ownSession != 0;
        })) << server.log().toStdString();
        alice.lib.CreateChannel(L"room one");
        EXPECT_TRUE(pumpUntil({&alice, &bob}, [&] { return alice.events.ownChannel() != 0; }))
            << "errors " << alice.events.errors.size() << server.log().toStdString();
        const unsigned channel = alice.events.ownChannel();
        bob.lib.JoinChannel(channel);
        EXPECT_TRUE(pumpUntil({&alice, &bob}, [&] { return bob.events.ownChannel() == channel; }));
        return channel;
    }

    // What bob hears while alice says a one-second tone: a fixed window when silence is
    // expected; when speech is expected, until most of the tone is in, so that a loaded machine
    // whose timers slip still hears all of it.
    enum class Expect { Silence, Speech };
    std::vector<int16_t> heardWhileSaying(Client& alice, Client& bob, Expect expect = Expect::Silence)
    {
        bob.audio->TakeHeard();
        alice.audio->Say(tone(440, 1.0));
        std::vector<int16_t> heard;
        const size_t enough = MemoryAudio::kSampleRate * 9 / 10;
        pumpUntil({&alice, &bob}, [&] {
            const std::vector<int16_t> more = bob.audio->TakeHeard();
            heard.insert(heard.end(), more.begin(), more.end());
            return expect == Expect::Speech && heard.size() >= enough;
        }, expect == Expect::Speech ? 10000 : 2000);
        const std::vector<int16_t> rest = bob.audio->TakeHeard();
        heard.insert(heard.end(), rest.begin(), rest.end());
        return heard;
    }

    quarn::test::MumbleServer server;
};

TEST_F(VoiceLibOnServer, PeerInTheSameChannelHearsTheTone)
{
    Client alice(server, "alice", "");
    Client bob(server, "bob", "");
    const unsigned channel = meetInOneChannel(alice, bob);
    ASSERT_NE(channel, 0u);

    const std::vector<int16_t> heard = heardWhileSaying(alice, bob, Expect::Speech);
    ASSERT_GT(heard.size(), size_t(MemoryAudio::kSampleRate / 2)) << "bob heard too little";
    const std::vector<int16_t> steady(heard.begin() + MemoryAudio::kSampleRate / 10,
                                      heard.begin() + MemoryAudio::kSampleRate / 2);
    EXPECT_NEAR(frequencyOf(steady), 440.0, 15.0);
    EXPECT_GT(rmsOf(steady), 2000.0);
    EXPECT_TRUE(alice.events.errors.empty());
    EXPECT_TRUE(bob.events.errors.empty());
}

// Self-mute and push-to-talk silence the speaker; deafen silences the listener.
TEST_F(VoiceLibOnServer, MuteDeafenAndPushToTalkDecideWhatThePeerHears)
{
    Client alice(server, "alice", "");
    Client bob(server, "bob", "");
    ASSERT_NE(meetInOneChannel(alice, bob), 0u);

    alice.lib.MuteSelf(true);
    ASSERT_TRUE(pumpUntil({&alice, &bob}, [&] { return !bob.events.selfMutes.empty(); }));
    EXPECT_TRUE(bob.events.selfMutes.back().GetSelfMute());
    EXPECT_LT(rmsOf(heardWhileSaying(alice, bob)), 100.0) << "muted speech came through";
    alice.lib.MuteSelf(false);

    alice.lib.SetAudioTransmitType(TransmitPushToTalk);
    pumpFor({&alice, &bob}, 300);
    EXPECT_LT(rmsOf(heardWhileSaying(alice, bob)), 100.0) << "speech without the key came through";
    alice.lib.EnablePushToTalk(true);
    EXPECT_GT(rmsOf(heardWhileSaying(alice, bob, Expect::Speech)), 1000.0) << "the key did not open the microphone";
    alice.lib.EnablePushToTalk(false);
    alice.lib.SetAudioTransmitType(TransmitContinuous);

    bob.lib.DeafSelf(true);
    pumpFor({&alice, &bob}, 300);
    EXPECT_LT(rmsOf(heardWhileSaying(alice, bob)), 100.0) << "a deafened listener heard speech";
}

TEST_F(VoiceLibOnServer, LeavingIsSeenAndStopEndsAllEvents)
{
    Client alice(server, "alice", "");
    Client bob(server, "bob", "");
    const unsigned channel = meetInOneChannel(alice, bob);
    ASSERT_NE(channel, 0u);

    const unsigned bobSession = bob.events.ownSession;
    bob.lib.JoinChannel(0);
    ASSERT_TRUE(pumpUntil({&alice, &bob}, [&] {
        const auto& states = alice.events.userStates;
        return !states.empty() && states.back().GetSession() == bobSession
               && states.back().GetCurrentChannel() == 0;
    }));
    EXPECT_EQ(alice.events.userStates.back().GetPreviousChannel(), channel);

    bob.lib.Stop();
    ASSERT_TRUE(pumpUntil({&alice, &bob}, [&] { return !alice.events.removed.empty(); }));
    EXPECT_EQ(alice.events.removed.back().GetSession(), bobSession);
    EXPECT_TRUE(bob.events.disconnects.empty()) << "a stopped library still reported";

    // The same library object starts again, as the voice client does for the next voice chat.
    bob.events.ownSession = 0;
    ASSERT_EQ(bob.lib.Start(), Error::Success);
    ASSERT_TRUE(pumpUntil({&alice, &bob}, [&] { return bob.events.ownSession != 0; }));
    EXPECT_NE(bob.events.ownSession, bobSession);

    // The channel was temporary: once alice leaves too, the server removes it.
    alice.lib.JoinChannel(0);
    ASSERT_TRUE(pumpUntil({&alice}, [&] { return !alice.events.removedChannels.empty(); }));
    EXPECT_EQ(alice.events.removedChannels.back().GetId(), channel);
    // Joining a channel that is gone says so at once, so the caller can make a new one.
    EXPECT_EQ(alice.lib.JoinChannel(channel), Error::NoSuchChannel);
}

TEST_F(VoiceLibOnServer, StartFailuresAreReportedNotHidden)
{
    {
        Recorder events;
        Lib lib(events);
        EXPECT_EQ(lib.Start(), Error::NoServer);
    }
    {
        // No pinned certificate: the server's self-made one is not trusted, and nothing connects.
        Client stranger(server, "carol", "");
        stranger.lib.SetTrustedCertificates({});
        ASSERT_EQ(stranger.lib.Start(), Error::Success);
        ASSERT_TRUE(pumpUntil({&stranger}, [&] { return !stranger.events.errors.empty(); }));
        EXPECT_EQ(stranger.events.errors, std::vector<int>{Error::UntrustedServer});
        EXPECT_FALSE(stranger.events.connected);
        EXPECT_TRUE(stranger.events.disconnects.empty());
    }
    {
        Client impostor(server, server.superUserName(), "wrong password");
        ASSERT_EQ(impostor.lib.Start(), Error::Success);
        ASSERT_TRUE(pumpUntil({&impostor}, [&] { return !impostor.events.errors.empty(); }));
        EXPECT_EQ(impostor.events.errors.front(), Error::LoginRejected + 3);
        EXPECT_EQ(impostor.events.ownSession, 0u);
    }
}

} // namespace

namespace {

TEST(VoiceLibDevices, MemoryDeviceIsOfferedFirstAndUnknownDevicesAreRefused)
{
    Recorder events;
    Lib lib(events);
    lib.UseMemoryAudio(std::make_shared<MemoryAudio>());
    for (const DeviceList& list : {lib.GetInputDevices(), lib.GetOutputDevices()}) {
        ASSERT_GE(list.GetCount(), 1);
        EXPECT_EQ(list.GetName(0), MemoryAudio::DeviceName());
        EXPECT_EQ(list.GetName(list.GetCount()), L"");
    }
    EXPECT_EQ(lib.GetCurrentInputDevice(), MemoryAudio::DeviceName());
    EXPECT_EQ(lib.ChangeInputDevice(L"no such microphone"), Error::NoSuchDevice);
    EXPECT_EQ(lib.ChangeOutputDevice(L"no such speaker"), Error::NoSuchDevice);
    EXPECT_EQ(lib.ChangeInputDevice(MemoryAudio::DeviceName()), Error::Success);

    lib.SetMicVolume(250);
    lib.SetSpeakerVolume(40);
    EXPECT_EQ(lib.GetMicVolume(), 100u);
    EXPECT_EQ(lib.GetSpekerVolume(), 40u);
}

} // namespace

namespace {

// The level meter follows what the microphone records, after its volume.
TEST_F(VoiceLibOnServer, InputLevelFollowsTheRecordedSound)
{
    Client alice(server, "alice", "");
    alice.lib.SetMicVolume(50);
    ASSERT_EQ(alice.lib.Start(), Error::Success);
    ASSERT_TRUE(pumpUntil({&alice}, [&] { return alice.events.ownSession != 0; }));
    EXPECT_EQ(alice.lib.GetInputLevel(), 0u);
    alice.audio->Say(tone(440, 1.0));
    ASSERT_TRUE(pumpUntil({&alice}, [&] { return alice.lib.GetInputLevel() > 0; }, 3000));
    EXPECT_NEAR(alice.lib.GetInputLevel(), 4000, 100);
}
} // namespace
