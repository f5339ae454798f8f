// How long the GUI thread keeps the member waiting while a friend floods a chat room: the
// product's room and window (signed in through the real messenger server) receive, from a bare
// XMPP client on a thread of its own, either 200 lines a second or ten 57 KB messages of links
// ("www " 14,286 times). The same client receiving the same kind of messages slowly is the
// comparison: what the GUI thread answers in when nothing floods it. A probe thread posts a
// ping to the GUI thread every 20 ms and the GUI thread notes how late each came; each side runs
// in a process of its own, started afresh, the sides alternating; figures are medians.
//   bench_chatlatency [--rounds N] [--lines N] [--links N] [--only 0,1,2,3]
#include "chatmembers.h"
#include "floodsender.h"

#include "bench/benchloop.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/chat/qchatmsgshowscroll.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using quarn::bench::settle;
using quarn::bench::waitFor;
using ReceiveSignal = void (HVMsgLibInterface::*)(HV::Messenger::roomIndex, const std::string&, const std::wstring&);

constexpr qint64 kMe = 511;
constexpr qint64 kFriend = 512;
constexpr int kPingMs = 20;

struct Scenario
{
    const char* name;
    bool links;    // ten messages of links, else short lines
    int interval;  // ms between two messages
};
// The flood and its slow counterpart, for lines and for links.
const Scenario kScenarios[] = {
    {"lines, 200 a second", false, 5},
    {"lines, 10 a second", false, 100},
    {"57 KB link messages at once", true, 0},
    {"57 KB link messages, one every 2 s", true, 2000},
};

// What the GUI thread answered in during a run, in ms.
struct Latency
{
    double median = -1, p99 = -1, worst = -1, seconds = -1;
    int pings = 0, received = 0, shown = 0;
};

long long nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// Posts a ping to the GUI thread every kPingMs from a thread of its own; the GUI thread notes
// how long each waited.
class Probe
{
public:
    explicit Probe(QObject* gui) : m_gui(gui)
    {
        m_thread.start();
        quarn::bench::runOn(m_thread, [this] {
            m_timer = std::make_unique<QTimer>();
            m_timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
                const long long sent = nowUs();
                QMetaObject::invokeMethod(m_gui, [this, sent] {
                    if (m_recording)
                        m_delays.push_back(double(nowUs() - sent) / 1000.0);
                }, Qt::QueuedConnection);
            });
            m_timer->start(kPingMs);
        });
    }
    ~Probe()
    {
        quarn::bench::runOn(m_thread, [this] { m_timer.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    void record(bool on) { m_recording = on; }
    const std::vector<double>& delays() const { return m_delays; }

private:
    QObject* m_gui;
    QThread m_thread;
    std::unique_ptr<QTimer> m_timer;
    bool m_recording = false;  // read and written on the GUI thread only
    std::vector<double> m_delays;
};

int child(int scenario, int lines, int links)
{
    const Scenario& run = kScenarios[scenario];
    MessengerWorld world;
    FloodPair pair = startFloodPair(world, kMe, kFriend);
    if (!pair.sender)
        return 1;
    Member& me = *pair.me;
    FloodSender& sender = *pair.sender;
    const QString peer = QString::fromStdString(MessengerWorld::jid(kFriend));
    int received = 0;
    QObject::connect(me.bridge(), ReceiveSignal(&HVMsgLibInterface::signal_OnReceiveMessage), me.bridge(),
                     [&](HV::Messenger::roomIndex, const std::string& from, const std::wstring&) {
                         if (from.rfind(peer.toStdString(), 0) == 0)
                             ++received;
                     });
    // The room the messenger's own registry opens for the friend, with its window, shown.
    sender.send(0, 20);
    if (!waitFor([&] { return received >= 20 && ChatDialog::windowOf(ChatManager::Instance()->FindChatRoom(peer)); }, 60000)) {
        std::fprintf(stderr, "the room did not open\n");
        return 1;
    }
    ChatDialog* window = ChatDialog::windowOf(ChatManager::Instance()->FindChatRoom(peer));
    window->resize(520, 640);
    window->showNormal();
    settle(500);

    QStringList texts;
    const int count = run.links ? links : (run.interval >= 100 ? lines / 10 : lines);
    for (int i = 0; i < count; ++i)
        texts << (run.links ? QStringLiteral("www ").repeated(14286) : QString("flood line %1: the quick brown fox").arg(i));
    QObject gui;
    Probe probe(&gui);
    settle(200);
    const int before = received;
    probe.record(true);
    QElapsedTimer clock;
    clock.start();
    sender.sendPaced(texts, run.interval);
    const bool all = waitFor([&] { return received - before >= count; }, 30 * 60 * 1000);
    settle(1000);  // what the last of them left to the event loop, and pings late behind it
    probe.record(false);
    Latency l;
    l.seconds = double(clock.elapsed()) / 1000.0;
    l.median = quantile(probe.delays(), 0.5);
    l.p99 = quantile(probe.delays(), 0.99);
    l.worst = quantile(probe.delays(), 1.0);
    l.pings = int(probe.delays().size());
    l.received = received - before;
    l.shown = int(window->messageList()->contents().size());
    std::printf("RESULT %d %.2f %.2f %.2f %.2f %d %d %d\n", all ? 1 : 0, l.median, l.p99, l.worst, l.seconds, l.pings,
                l.received, l.shown);
    std::fflush(stdout);
    return 0;
}

Latency runChild(int scenario, int lines, int links)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {"--child", QString::number(scenario), QString::number(lines), QString::number(links)});
    Latency l;
    if (!process.waitForFinished(40 * 60 * 1000))
        return l;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.mid(7).split(' ');
        if (!line.startsWith("RESULT ") || f.size() != 8)
            continue;
        l = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toInt(), f[6].toInt(), f[7].toInt()};
    }
    return l;
}

QByteArray loadNow()
{
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("?");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rounds = 3, lines = 2000, links = 10;
    QList<int> only{0, 1, 2, 3};
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--child" && i + 3 < argc)
            return child(std::clamp(atoi(argv[i + 1]), 0, 3), std::max(10, atoi(argv[i + 2])),
                         std::max(1, atoi(argv[i + 3])));
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else if (arg == "--lines" && i + 1 < argc)
            lines = std::max(10, atoi(argv[++i]));
        else if (arg == "--links" && i + 1 < argc)
            links = std::max(1, atoi(argv[++i]));
        else if (arg == "--only" && i + 1 < argc) {
            only.clear();
            for (const QByteArray& n : QByteArray(argv[++i]).split(','))
                only << std::clamp(n.toInt(), 0, 3);
        }
    }
    std::printf("GUI latency in a chat room under a flood: %d rounds, sides alternating, each in a fresh process, "
                "ping every %d ms; load %s\n", rounds, kPingMs, loadNow().constData());
    std::vector<Latency> samples[4];
    for (int r = 0; r < rounds; ++r) {
        for (const int s : only) {
            const Latency l = runChild(s, lines, links);
            samples[s].push_back(l);
            std::printf("round %d, %s: ping median %.1f ms, p99 %.1f ms, worst %.1f ms; %d received in %.1f s, %d shown\n",
                        r + 1, kScenarios[s].name, l.median, l.p99, l.worst, l.received, l.seconds, l.shown);
            std::fflush(stdout);
        }
    }
    std::printf("medians over the rounds (load %s):\n", loadNow().constData());
    for (const int s : only) {
        std::vector<double> median, p99, worst, seconds;
        for (const Latency& l : samples[s]) {
            median.push_back(l.median);
            p99.push_back(l.p99);
            worst.push_back(l.worst);
            seconds.push_back(l.seconds);
        }
        std::printf("  %-40s ping median %7.1f ms, p99 %7.1f ms, worst %7.1f ms, run %6.1f s\n", kScenarios[s].name,
                    quantile(median, 0.5), quantile(p99, 0.5), quantile(worst, 0.5), quantile(seconds, 0.5));
    }
    return 0;
}
