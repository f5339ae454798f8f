// Round trip of a chat message between two accounts through the real messenger server
// (Prosody on 127.0.0.1): A sends, B answers as soon as it sees the message, A waits for the
// answer. Our client (protocol thread, callbacks on the caller's thread) against two bare QXmpp
// clients on one thread, the leanest way to do the same with the library we build on.
//   bench_messenger_roundtrip [round trips, default 500]
#include "messengerworld.h"

#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/chattingcallbackhandler.h"
#include "platform/messengerlib/messengerclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QTest>
#include <QXmppClient.h>
#include <QXmppConfiguration.h>
#include <QXmppMessage.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace HV::Messenger;

namespace {

struct Stats
{
    double median = 0;
    double mean = 0;
};

Stats stats(std::vector<double> samples)
{
    Stats s;
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    s.median = samples[samples.size() / 2];
    for (double v : samples)
        s.mean += v;
    s.mean /= double(samples.size());
    return s;
}

class Peer : public CallBackHandler, public ChattingCallBackHandler
{
public:
    Peer() { client.Initialize(this, this); }
    ~Peer() override { client.Finalize(); }
    MessengerClient client;
    bool connected = false;
    std::function<void(int, const std::wstring&)> onMessage;

private:
    void OnConnect() override { connected = true; }
    void OnReceiveMessage(int index, const std::string&, const std::wstring& message) override
    {
        if (onMessage)
            onMessage(index, message);
    }
};

// Runs the event loop until done() holds. Not QTest::qWaitFor: it sleeps 10 ms between looks,
// which would be most of what we measure.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

std::vector<double> ours(quarn::test::MessengerWorld& world, int rounds)
{
    Peer a, b;
    a.client.Connect(world.host(), world.jid(501), world.token(501), "windows_HV", world.port());
    b.client.Connect(world.host(), world.jid(502), world.token(502), "windows_HV", world.port());
    if (!waitFor([&] { return a.connected && b.connected; }))
        return {};
    QTest::qWait(300);
    b.onMessage = [&b](int index, const std::wstring& text) { b.client.SendMsg(index, text); };
    bool answered = false;
    a.onMessage = [&answered](int, const std::wstring&) { answered = true; };
    const int room = a.client.StartChat(world.jid(502), CHAT_SESSION_SINGLE);
    std::vector<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        answered = false;
        clock.start();
        a.client.SendMsg(room, L"ping " + std::to_wstring(i));
        if (!waitFor([&] { return answered; }))
            return {};
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return samples;
}

std::unique_ptr<QXmppClient> bareClient(quarn::test::MessengerWorld& world, qint64 member)
{
    auto client = std::make_unique<QXmppClient>();
    QXmppConfiguration config;
    config.setHost(QString::fromStdString(world.host()));
    config.setPort(world.port());
    config.setJid(QString::fromStdString(world.jid(member)));
    config.setPassword(QString::fromStdString(world.token(member)));
    config.setResource("bare");
    config.setStreamSecurityMode(QXmppConfiguration::TLSRequired);
    config.setCaCertificates(QSslCertificate::fromPath(qEnvironmentVariable("HVZU_CA_FILE")));
    client->connectToServer(config);
    return client;
}

std::vector<double> bare(quarn::test::MessengerWorld& world, int rounds)
{
    auto a = bareClient(world, 503);
    auto b = bareClient(world, 504);
    if (!waitFor([&] { return a->isAuthenticated() && b->isAuthenticated(); })) {
        std::fprintf(stderr, "bare clients did not sign in\n");
        return {};
    }
    // Signed in is not yet available: give the server the initial presences, as our client's
    // sign-in (which reads the member's card first) does by itself.
    QTest::qWait(300);
    QObject::connect(b.get(), &QXmppClient::messageReceived, [&b](const QXmppMessage& m) {
        if (!m.body().isEmpty())
            b->sendMessage(m.from().section('/', 0, 0), m.body());
    });
    bool answered = false;
    QObject::connect(a.get(), &QXmppClient::messageReceived, [&answered](const QXmppMessage& m) {
        if (!m.body().isEmpty())
            answered = true;
    });
    const QString to = QString::fromStdString(world.jid(504));
    std::vector<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        answered = false;
        clock.start();
        a->sendMessage(to, QString("ping %1").arg(i));
        if (!waitFor([&] { return answered; })) {
            std::fprintf(stderr, "bare round trip %d lost\n", i);
            return {};
        }
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    quarn::test::MessengerWorld world;
    for (qint64 member = 501; member <= 504; ++member)
        world.addMember(member, QString("Bench %1").arg(member));
    if (!world.start()) {
        std::fprintf(stderr, "cannot start the servers: %s\n", qPrintable(world.errorString()));
        return 1;
    }
    // Warm both paths up once, then measure them in turn twice, so neither gets the cold server.
    ours(world, 20);
    bare(world, 20);
    std::vector<double> oursAll, bareAll;
    for (int pass = 0; pass < 2; ++pass) {
        const auto o = ours(world, rounds / 2);
        const auto b = bare(world, rounds / 2);
        if (o.empty() || b.empty()) {
            std::fprintf(stderr, "a round trip did not come back (ours %zu, bare %zu)\n", o.size(), b.size());
            return 1;
        }
        oursAll.insert(oursAll.end(), o.begin(), o.end());
        bareAll.insert(bareAll.end(), b.begin(), b.end());
    }
    const Stats o = stats(oursAll);
    const Stats b = stats(bareAll);
    std::printf("messenger round trip through Prosody, %zu each\n", oursAll.size());
    std::printf("  ours (MessengerClient): median %.3f ms, mean %.3f ms\n", o.median, o.mean);
    std::printf("  bare QXmpp clients:     median %.3f ms, mean %.3f ms\n", b.median, b.mean);
    std::printf("  ratio ours/bare: median %.2f, mean %.2f (below 1 is faster)\n", o.median / b.median,
                o.mean / b.mean);
    return 0;
}
