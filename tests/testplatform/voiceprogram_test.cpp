// The program as the demo runs it with its voice server: a member signed in to the messenger
// server asks it for the voice server, and the voice library connects to what it names,
// trusting it through the same CA file as every other service of the run.
#include "httpfetch.h"
#include "platformfixture.h"

#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/messengerclient.h"
#include "platform/voicelib/lib.h"
#include "testplatform/fixtures.h"
#include "testplatform/tokenstore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tempenv.h"

namespace testplatform::test {
namespace {

constexpr qint64 kMember = 1000001;  // the demo account

struct VoiceAnswer : HV::Messenger::CallBackHandler
{
    bool connected = false;
    bool answered = false;
    bool found = false;
    std::string host;
    std::string port;

    void OnConnect() override { connected = true; }
    void OnGetVoiceServerInfo(bool success, const std::string& domain, const std::string& voicePort) override
    {
        answered = true;
        found = success;
        host = domain;
        port = voicePort;
    }
};

struct VoiceEvents : HV::Voice::Callback
{
    std::vector<int> errors;
    bool connected = false;
    unsigned session = 0;

    void OnError(int code) override { errors.push_back(code); }
    void OnConnect() override { connected = true; }
    void OnServerSync(unsigned ownSession) override { session = ownSession; }
};

// An access token the running program accepts: issued into a local store and handed to the
// program's state, where its services look tokens up.
QString issueToken(const QString& httpPort)
{
    QTemporaryDir scratch;
    Fixtures local(scratch.path());
    const QString token = TokenStore(local).issue(kMember, "voice-test", 3600).accessToken;
    const QJsonObject state{{"tokenStore", local.state("tokenStore")}};
    const FetchResult answer = fetch("POST", "http://127.0.0.1:" + httpPort + "/__test/state",
                                     QJsonDocument(state).toJson(), "application/json");
    return answer.status == 200 ? token : QString();
}

TEST(ProgramWithVoice, ItsMessengerNamesAVoiceServerTheVoiceLibraryReaches)
{
    quarn::test::TempEnv env;
    QTemporaryDir state;
    // As the demo's run folder: the voice server's own user must pass through to its folder.
    QFile::setPermissions(state.path(), QFileDevice::Permissions(0x7711));
    QProcess program;
    program.setProgram(quarn::test::binDir() + "/hvzu-testplatform");
    program.setArguments({"--fixtures", TESTPLATFORM_DEMO_DIR, "--port", "0", "--state", state.path() + "/platform",
                          "--messenger", "--voice"});
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    const QMap<QString, QString> printed = readPrinted(program, 8);
    ASSERT_TRUE(printed.contains("voice_port") && printed.contains("messenger_port"))
        << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(state.path() + "/platform/voice/murmur.sqlite"));
    env.setEnv("HVZU_CA_FILE", printed.value("ca_file").toLocal8Bit());
    env.setEnv("HVZU_ENV_FILE", printed.value("env_file").toLocal8Bit());

    const QString token = issueToken(printed.value("http_port"));
    ASSERT_FALSE(token.isEmpty());
    VoiceAnswer answer;
    HV::Messenger::MessengerClient messenger;
    messenger.Initialize(&answer, nullptr);
    messenger.Connect("127.0.0.1", std::to_string(kMember) + "@localhost", token.toStdString(), "voice-test",
                      printed.value("messenger_port").toUShort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.connected; }, 15000));
    messenger.RequestGetVoiceServerInfo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.answered; }, 10000));
    ASSERT_TRUE(answer.found);
    EXPECT_EQ(answer.host, "127.0.0.1");
    EXPECT_EQ(answer.port, printed.value("voice_port").toStdString());

    // Trusted as the voice client trusts it: the CA file, no pinned certificate.
    QFile ca(printed.value("ca_file"));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    VoiceEvents events;
    HV::Voice::Lib voice(events);
    voice.SetServerInfo(QString::fromStdString(answer.host).toStdWString(),
                        static_cast<unsigned short>(std::stoi(answer.port)));
    voice.SetTrustedCertificates(ca.readAll().toStdString());
    voice.SetUserInfo(std::to_wstring(kMember), token.toStdWString(), L"HVMessenger");
    voice.UseMemoryAudio(std::make_shared<HV::Voice::MemoryAudio>());
    voice.SetDeviceInfo(HV::Voice::DeviceInitInfo{});
    ASSERT_EQ(voice.Start(), HV::Voice::Error::Success);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        voice.ExecuteCallback();
        return events.session != 0 || !events.errors.empty();
    }, 15000));
    EXPECT_TRUE(events.connected);
    EXPECT_NE(events.session, 0u);
    EXPECT_TRUE(events.errors.empty()) << "voice error " << events.errors.front();
    voice.Stop();
    messenger.Finalize();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitCode(), 0);
}

// Without the messenger server nothing would name the voice server: the switch is refused.
TEST(ProgramWithVoice, VoiceWithoutTheMessengerIsAUsageError)
{
    QTemporaryDir state;
    QProcess program;
    program.start(quarn::test::binDir() + "/hvzu-testplatform",
                  {"--fixtures", TESTPLATFORM_DEMO_DIR, "--port", "0", "--state", state.path(), "--voice"});
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitCode(), 2);
}

} // namespace
} // namespace testplatform::test
