#pragma once

#include "mumbleserver.h"
#include "shottranslation.h"

#include "messenger/voice/voiceclient.h"
#include "platform/messengerlib/messengertypes.h"
#include "platform/voicelib/memoryaudio.h"

#include <QCoreApplication>
#include <QTest>

#include <cmath>
#include <ostream>
#include <string>
#include <memory>
#include <vector>

namespace quarn::test {

// Everything a voice client told its room, in order.
struct OwnerLog : VoiceClientOwner
{
    std::vector<QString> calls;
    std::vector<int> errors;
    unsigned channel = 0;
    std::vector<QString> usersIn;
    std::vector<QString> usersOut;
    std::vector<std::pair<QString, bool>> mutes;

    void OnVoiceError(int code) override { errors.push_back(code); calls.push_back("error"); }
    void OnVoiceDisconnected(int) override { calls.push_back("disconnected"); }
    void OnVoiceJoined(unsigned, bool, bool) override { calls.push_back("joined"); }
    void OnVoiceChannelCreated(unsigned, unsigned id, bool, bool) override { channel = id; calls.push_back("created"); }
    void OnVoiceUserState(const QString& name, unsigned, bool, bool) override { usersIn.push_back(name); }
    void OnVoiceUserRemoved(const QString& name) override { usersOut.push_back(name); }
    void OnVoiceSelfMute(bool) override {}
    void OnVoiceSelfDeaf(bool) override {}
    void OnVoiceMemberMute(const QString& name, bool mute) override { mutes.push_back({name, mute}); }
    void OnVoiceSpeakAbility(const QString&, bool) override {}
    void OnVoiceInputDevice(const QString&, bool) override {}
    void OnVoiceInputDevicesChanged() override {}
    void OnVoiceOutputDevicesChanged() override {}
    void OnVoiceChannelRemoved() override { calls.push_back("channel removed"); }
    void EndVoiceChat(int state) override { calls.push_back(QString("end %1").arg(state)); }
    bool has(const QString& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// One member's voice client on the test's mumble-server, talking and listening through memory.
struct VoiceMember
{
    VoiceMember(MumbleServer& server, const std::string& userId)
    {
        login.jid = userId + "@localhost";
        login.accessToken = "token-" + userId;
        client.lib().SetTrustedCertificates(server.certificatePem().toStdString());
        client.lib().UseMemoryAudio(audio);
        devices.inputDeviceName = HV::Voice::MemoryAudio::DeviceName();
        devices.outputDeviceName = HV::Voice::MemoryAudio::DeviceName();
    }

    HV::Messenger::LoginInfo login;
    std::shared_ptr<HV::Voice::MemoryAudio> audio = std::make_shared<HV::Voice::MemoryAudio>();
    HV::Voice::DeviceInitInfo devices;
    VoiceClient client;
    OwnerLog owner;
};

inline std::vector<int16_t> tone(double hz, double seconds)
{
    std::vector<int16_t> pcm(size_t(seconds * HV::Voice::MemoryAudio::kSampleRate));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(8000 * std::sin(2 * M_PI * hz * double(i) / HV::Voice::MemoryAudio::kSampleRate));
    return pcm;
}

// The tone's pitch from its rising zero crossings, over the steady middle of what was heard.
inline double frequencyOf(const std::vector<int16_t>& heard)
{
    if (heard.size() < size_t(HV::Voice::MemoryAudio::kSampleRate / 2))
        return 0;
    const size_t from = HV::Voice::MemoryAudio::kSampleRate / 10;
    const size_t to = HV::Voice::MemoryAudio::kSampleRate / 2;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (heard[i - 1] < 0 && heard[i] >= 0)
            ++crossings;
    return crossings * double(HV::Voice::MemoryAudio::kSampleRate) / double(to - from);
}

inline double loudnessOf(const std::vector<int16_t>& pcm)
{
    double sum = 0;
    for (const int16_t s : pcm)
        sum += double(s) * s;
    return pcm.empty() ? 0 : std::sqrt(sum / double(pcm.size()));
}

// What the listener hears while the speaker says a one-second tone; the voice clients pump
// themselves from the event loop.
inline std::vector<int16_t> heardWhileSaying(HV::Voice::MemoryAudio& speaker, HV::Voice::MemoryAudio& listener,
                                             double hz = 440)
{
    QTest::qWait(300);
    listener.TakeHeard();
    speaker.Say(tone(hz, 1.0));
    QTest::qWait(2200);
    return listener.TakeHeard();
}

} // namespace quarn::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << std::string("\"") + text.toStdString() + "\"";
}
QT_END_NAMESPACE
