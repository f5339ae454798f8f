// Our messenger client against bare QXmpp clients doing the same work through the real messenger
// server (Prosody on 127.0.0.1):
//  - connect -> signed in: ours from Connect to OnConnect (it reads the member's card first),
//    the bare client from connectToServer to connected;
//  - round trip: A sends, B answers as soon as it sees the message, A waits for the answer;
//  - burst: A sends a burst of messages at once, the time until B has seen the last.
// After the burst come, outside the timed part, the server's CPU time in each burst (Prosody is
// one thread, and most of a burst is its routing), the rest of the burst's time (when the server
// waits for the clients) and the CPU time of this thread, where both sides run.
// Both sides wait the same way (blocking in the event loop, no spinning), both sockets run
// with TCP_NODELAY, and both send the same stanza (a chat message with its chat state). Both run on the one thread, ours with its callbacks delivered from the event
// loop; the bare clients are the leanest way to do the same with the library we build on.
//   bench_messenger_roundtrip [round trips, default 500] [burst, default 1000] [connects, default 10]
//                             [bursts, default 9]
#include "messengerworld.h"

#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/chattingcallbackhandler.h"
#include "platform/messengerlib/messengerclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>
#include <QXmppClient.h>
#include <QXmppConfiguration.h>
#include <QXmppMessage.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace HV::Messenger;

namespace {

using Samples = std::vector<double>;

double median(Samples samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double elapsedMs(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs the event loop until done() holds, blocking between events. A timer wakes the loop at
// the deadline, so a lost answer ends the wait instead of hanging it.
bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    // Precise and repeating: a coarse timer may fire a little before the deadline.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// What a task (a process's main thread, or "thread-self") has run, by the scheduler's own count;
// negative when it cannot be read.
double cpuMs(const QString& task)
{
    std::ifstream in(QString("/proc/%1/schedstat").arg(task).toStdString());
    long long ns = -1;
    in >> ns;
    return ns < 0 ? -1 : double(ns) / 1e6;
}

// The processes this one started: the messenger server (Prosody runs on one thread).
QStringList children()
{
    QStringList found;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        std::ifstream in(QString("/proc/%1/stat").arg(pid).toStdString());
        std::string stat;
        std::getline(in, stat);
        // pid (name) state ppid ...: the name may hold spaces and parentheses.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        const QStringList fields = QString::fromStdString(stat.substr(close + 2)).split(' ');
        if (fields.size() > 1 && fields.at(1) == self)
            found.append(pid);
    }
    return found;
}

double serverCpuMs(const QStringList& server)
{
    double sum = 0;
    for (const QString& pid : server)
        sum += std::max(0.0, cpuMs(pid));
    return sum;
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

struct OursPair
{
    Peer a, b;
    bool connect(quarn::test::MessengerWorld& world)
    {
        a.client.Connect(world.host(), world.jid(501), world.token(501), "windows_HV", world.port());
        b.client.Connect(world.host(), world.jid(502), world.token(502), "windows_HV", world.port());
        return waitFor([&] { return a.connected && b.connected; });
    }
};

std::unique_ptr<QXmppClient> bareClient()
{
    auto client = std::make_unique<QXmppClient>();
    client->setLogger(nullptr);
    QXmppClient* raw = client.get();
    QObject::connect(raw, &QXmppClient::connected, raw, [raw] {
        if (auto* socket = raw->findChild<QSslSocket*>())
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    });
    return client;
}

void bareConnect(QXmppClient& client, quarn::test::MessengerWorld& world, qint64 member)
{
    QXmppConfiguration config;
    config.setHost(QString::fromStdString(world.host()));
    config.setPort(world.port());
    config.setJid(QString::fromStdString(world.jid(member)));
    config.setPassword(QString::fromStdString(world.token(member)));
    config.setResource("bare");
    config.setStreamSecurityMode(QXmppConfiguration::TLSRequired);
    config.setCaCertificates(QSslCertificate::fromPath(qEnvironmentVariable("HVZU_CA_FILE")));
    config.setAutoReconnectionEnabled(false);
    client.connectToServer(config);
}

struct BarePair
{
    std::unique_ptr<QXmppClient> a = bareClient(), b = bareClient();
    bool connect(quarn::test::MessengerWorld& world)
    {
        bareConnect(*a, world, 503);
        bareConnect(*b, world, 504);
        return waitFor([&] { return a->isConnected() && b->isConnected(); });
    }
};

// ---- connect -> signed in ----

double oursConnect(quarn::test::MessengerWorld& world, qint64 member)
{
    const std::string token = world.token(member);
    Peer peer;
    QElapsedTimer clock;
    clock.start();
    peer.client.Connect(world.host(), world.jid(member), token, "windows_HV", world.port());
    if (!waitFor([&] { return peer.connected; }))
        return -1;
    return elapsedMs(clock);
}

double bareConnectTime(quarn::test::MessengerWorld& world, qint64 member)
{
    auto client = bareClient();
    QElapsedTimer clock;
    clock.start();
    bareConnect(*client, world, member);
    if (!waitFor([&] { return client->isConnected(); }))
        return -1;
    const double ms = elapsedMs(clock);
    client->disconnectFromServer();
    return ms;
}

// ---- round trip and burst ----
// Both pairs stay signed in together, so that each sample of one side sits between two of the
// other and a change of the machine's load falls on both. B answers "ping"s at once and counts
// everything else.

// What both sides measure, given how each pair is wired and sends a text from A to B.
template <typename Pair>
class Talk
{
public:
    explicit Talk(quarn::test::MessengerWorld& world) : m_world(world) {}
    virtual ~Talk() = default;
    bool ready() { return m_pair.connect(m_world) && wire(); }
    double roundTrip(int i)
    {
        m_answered = false;
        QElapsedTimer clock;
        clock.start();
        send("ping " + std::to_string(i));
        return waitFor([this] { return m_answered; }) ? elapsedMs(clock) : -1;
    }
    double burst(int count)
    {
        m_seen = 0;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i)
            send("burst " + std::to_string(i));
        return waitFor([this, count] { return m_seen >= count; }) ? elapsedMs(clock) : -1;
    }

protected:
    virtual bool wire() = 0;
    virtual void send(const std::string& text) = 0;
    quarn::test::MessengerWorld& m_world;
    Pair m_pair;
    bool m_answered = false;
    int m_seen = 0;
};

class OursTalk : public Talk<OursPair>
{
public:
    using Talk::Talk;

private:
    bool wire() override
    {
        m_pair.b.onMessage = [this](int index, const std::wstring& text) {
            if (text.rfind(L"ping", 0) == 0)
                m_pair.b.client.SendMsg(index, text);
            else
                ++m_seen;
        };
        m_pair.a.onMessage = [this](int, const std::wstring&) { m_answered = true; };
        m_room = m_pair.a.client.StartChat(m_world.jid(502), CHAT_SESSION_SINGLE);
        return true;
    }
    void send(const std::string& text) override { m_pair.a.client.SendMsg(m_room, std::wstring(text.begin(), text.end())); }

    int m_room = -1;
};

class BareTalk : public Talk<BarePair>
{
public:
    using Talk::Talk;

private:
    bool wire() override
    {
        QXmppClient* b = m_pair.b.get();
        QObject::connect(b, &QXmppClient::messageReceived, b, [this, b](const QXmppMessage& m) {
            if (m.body().startsWith(QLatin1String("ping")))
                sendStanza(*b, m.from().section('/', 0, 0), m.body());
            else if (!m.body().isEmpty())
                ++m_seen;
        });
        QObject::connect(m_pair.a.get(), &QXmppClient::messageReceived, m_pair.a.get(), [this](const QXmppMessage& m) {
            if (!m.body().isEmpty())
                m_answered = true;
        });
        m_to = QString::fromStdString(m_world.jid(504));
        return true;
    }
    void send(const std::string& text) override { sendStanza(*m_pair.a, m_to, QString::fromStdString(text)); }
    // The stanza ours sends: a chat message to the bare address carrying its chat state
    // (XEP-0085 wants <active/> with the messages of a chat that has states).
    static void sendStanza(QXmppClient& client, const QString& to, const QString& text)
    {
        QXmppMessage message(QString(), to, text);
        message.setType(QXmppMessage::Chat);
        message.setState(QXmppMessage::Active);
        client.sendPacket(message);
    }

    QString m_to;
};

// Measures each side `times` times, one sample of each in turn, who goes first alternating too.
void alternate(int times, const std::function<double(bool ours, int i)>& measure, Samples& ours, Samples& bare)
{
    for (int i = 0; i < times; ++i) {
        const bool oursLead = i % 2 == 0;
        const double first = measure(oursLead, i);
        const double second = measure(!oursLead, i);
        ours.push_back(oursLead ? first : second);
        bare.push_back(oursLead ? second : first);
    }
}

void line(const char* what, double ours, double bare)
{
    std::printf("  %-34s ours %8.3f ms  bare %8.3f ms  ratio %.2f\n", what, ours, bare, bare > 0 ? ours / bare : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    const int burst = argc > 2 ? std::max(10, atoi(argv[2])) : 1000;
    const int connects = argc > 3 ? std::max(3, atoi(argv[3])) : 10;
    const int bursts = argc > 4 ? std::max(3, atoi(argv[4])) : 9;
    quarn::test::MessengerWorld world;
    for (qint64 member = 501; member <= 506; ++member)
        world.addMember(member, QString("Bench %1").arg(member));
    if (!world.start()) {
        std::fprintf(stderr, "cannot start the servers: %s\n", qPrintable(world.errorString()));
        return 1;
    }
    // The first sign-in of the process on its own: it pays for whatever is made once.
    const double oursFirst = oursConnect(world, 505);
    const double bareFirst = bareConnectTime(world, 506);
    // Then each measure in turn, sides interleaved, so neither gets the cold server.
    Samples oursConn, bareConn, oursRt, bareRt, oursB, bareB;
    for (int i = 0; i < connects; ++i) {
        oursConn.push_back(oursConnect(world, 505));
        bareConn.push_back(bareConnectTime(world, 506));
    }
    OursTalk ours(world);
    BareTalk bare(world);
    if (!ours.ready() || !bare.ready()) {
        std::fprintf(stderr, "cannot sign the pairs in\n");
        return 1;
    }
    // Let the initial presences settle on both sides before measuring.
    waitFor([] { return false; }, 300);
    for (int i = 0; i < 20; ++i) {
        ours.roundTrip(i);
        bare.roundTrip(i);
    }
    alternate(rounds, [&](bool onOurs, int i) { return onOurs ? ours.roundTrip(i) : bare.roundTrip(i); }, oursRt, bareRt);
    // Outside the timed part: the server's and this thread's work in each burst, for where the
    // time goes (the server is one thread, the two sides share this one).
    const QStringList server = children();
    Samples oursServer, bareServer, oursIdle, bareIdle, oursSelf, bareSelf;
    alternate(bursts, [&](bool onOurs, int) {
        const double server0 = serverCpuMs(server), self0 = cpuMs("thread-self");
        const double ms = onOurs ? ours.burst(burst) : bare.burst(burst);
        const double serverMs = serverCpuMs(server) - server0;
        (onOurs ? oursServer : bareServer).push_back(serverMs);
        (onOurs ? oursIdle : bareIdle).push_back(ms - serverMs);
        (onOurs ? oursSelf : bareSelf).push_back(cpuMs("thread-self") - self0);
        return ms;
    }, oursB, bareB);
    const auto failed = [](const Samples& s) { return std::any_of(s.begin(), s.end(), [](double v) { return v < 0; }); };
    if (oursFirst < 0 || bareFirst < 0 || failed(oursConn) || failed(bareConn) || failed(oursRt) || failed(bareRt) || failed(oursB) || failed(bareB)) {
        std::fprintf(stderr, "a sign-in or a burst did not complete\n");
        return 1;
    }
    std::printf("messenger through Prosody (medians; %d connects, %zu round trips, %d bursts of %d each side)\n",
                connects, oursRt.size(), bursts, burst);
    line("first connect -> signed in", oursFirst, bareFirst);
    line("connect -> signed in", median(oursConn), median(bareConn));
    line("round trip", median(oursRt), median(bareRt));
    const std::string burstLabel = "burst of " + std::to_string(burst) + " messages";
    line(burstLabel.c_str(), median(oursB), median(bareB));
    if (!server.isEmpty()) {
        line("  the server's CPU in it", median(oursServer), median(bareServer));
        // What is left is the time the server waited for the clients: for the first bytes, for
        // the last ones to be read.
        line("  the rest (server waiting)", median(oursIdle), median(bareIdle));
    }
    if (cpuMs("thread-self") >= 0)
        line("  the client's CPU in it", median(oursSelf), median(bareSelf));
    return 0;
}
