// Memory a chat room holds after a flood: a one-to-one room with its window (the product's
// ChatRoom and ChatDialog, signed in through the real messenger server) receives N messages from
// a friend, a bare XMPP client on a thread of its own. A room fed 100,000 messages is compared
// with one fed only the cap's worth; each room lives in a process of its own, started afresh, the
// sides alternating, figures are medians.
//   bench_chatroom [--rounds N] [--messages N] [--direct] [--thread-caches]
#include "chatmembers.h"

#include "bench/benchloop.h"
#include "floodsender.h"

#include "tests/platform/messengerlib/barexmpp.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/chat/qchatmsgshowscroll.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QXmppMessage.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using quarn::bench::settle;
using quarn::bench::waitFor;

using ReceiveSignal = void (HVMsgLibInterface::*)(HV::Messenger::roomIndex, const std::string&, const std::wstring&);

constexpr qint64 kMe = 501;
constexpr qint64 kFriend = 502;
// Messages in flight at once: the sender waits for the room to show a batch before the next,
// so what the sender's socket and the server buffer stays the same for both sides.
constexpr int kBatch = 250;

// What the process holds at a reading, in KiB.
struct Reading
{
    double resident = -1; // resident set (/proc/self/statm)
    double anonymous = -1; // of it anonymous pages: heaps, stacks (RssAnon)
    double mainHeap = -1;  // of those the GUI thread's heap, where the room and window live ([heap])
    double file = -1;      // of it file pages: code, fonts; clean ones the kernel may take back (RssFile)
    double shared = -1;    // of it shared memory (RssShmem)
    double heap = -1;      // bytes the allocator holds for the program (mallinfo2: in use plus mapped)
    double freeKept = -1;  // free blocks the allocator keeps (mallinfo2)

    Reading operator-(const Reading& o) const
    {
        return {resident - o.resident, anonymous - o.anonymous, mainHeap - o.mainHeap, file - o.file,
                shared - o.shared, heap - o.heap, freeKept - o.freeKept};
    }
};

struct Sample
{
    Reading growth;
    int received = 0;
    int shownLines = 0;
    int shownWidgets = 0;
    double seconds = 0;
};

QByteArray procFile(const char* name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first number after "field:" in the text, -1 when missing.
double fieldAfter(const QByteArray& text, int from, const QByteArray& field)
{
    const int at = text.indexOf('\n' + field + ':', from);
    if (at < 0)
        return -1;
    const int start = at + 2 + field.size();
    return text.mid(start, text.indexOf('\n', start) - start).trimmed().split(' ').value(0).toDouble();
}

// After glibc gave back what it could.
Reading readNow()
{
    malloc_trim(0);
    Reading r;
    const QList<QByteArray> statm = procFile("/proc/self/statm").split(' ');
    if (statm.size() > 1)
        r.resident = statm.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0;
    const QByteArray status = '\n' + procFile("/proc/self/status");
    r.anonymous = fieldAfter(status, 0, "RssAnon");
    r.file = fieldAfter(status, 0, "RssFile");
    r.shared = fieldAfter(status, 0, "RssShmem");
    const QByteArray smaps = procFile("/proc/self/smaps");
    const int heap = smaps.indexOf("[heap]\n");
    r.mainHeap = heap < 0 ? 0 : fieldAfter(smaps, heap, "Rss");
    const struct mallinfo2 info = mallinfo2();
    r.heap = double(info.uordblks + info.hblkhd) / 1024.0;
    r.freeKept = double(info.fordblks) / 1024.0;
    return r;
}

// Where QUARN_BENCH_SMAPS names a folder, the child's mappings and the allocator's arenas at a
// reading go there, to tell which mapping grew.
void keepMappings(const char* when)
{
    const QString folder = qEnvironmentVariable("QUARN_BENCH_SMAPS");
    if (folder.isEmpty())
        return;
    QFile out(QString("%1/smaps-%2-%3").arg(folder).arg(getpid()).arg(when));
    if (out.open(QIODevice::WriteOnly))
        out.write(procFile("/proc/self/smaps"));
    const QByteArray xmlName = QString("%1/malloc-%2-%3.xml").arg(folder).arg(getpid()).arg(when).toLocal8Bit();
    if (FILE* xml = fopen(xmlName.constData(), "w")) {
        malloc_info(0, xml);
        fclose(xml);
    }
    QFile threads(QString("%1/threads-%2-%3").arg(folder).arg(getpid()).arg(when));
    if (threads.open(QIODevice::WriteOnly)) {
        for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            threads.write(task.toLatin1() + ' ' + procFile(qPrintable("/proc/self/task/" + task + "/comm")));
    }
}

// One room, one process: signs in, opens the room's window, lets the friend send, measures.
int child(int messages, bool direct)
{
    MessengerWorld world;
    FloodPair pair = startFloodPair(world, kMe, kFriend);
    if (!pair.sender)
        return 1;
    Member& me = *pair.me;
    FloodSender& sender = *pair.sender;
    const ChatMemberInfo peer = ChatMemberInfo::fromFriend(me.bridge()->GetFriends().at(MessengerWorld::jid(kFriend)));
    int received = 0;
    // Through the server the friend's texts reach the room the messenger's own registry opens
    // for him, with the window it opens (minimised), as for a member; the bench only counts
    // what arrived (its slot runs after the registry's). Direct: a room and window of the
    // bench's own, shown, fed at the room's entry point with no server or sender in the
    // process's work, to tell what the room and its window hold from what the rest holds.
    std::unique_ptr<ChatRoom> ownRoom;
    ChatDialog* ownWindow = nullptr;
    if (direct) {
        ownRoom = std::make_unique<ChatRoom>(me.bridge(), ChatRoom::Single, peer, QString());
        ownWindow = new ChatDialog(ownRoom.get());
        ownWindow->show();
    } else {
        QObject::connect(me.bridge(), ReceiveSignal(&HVMsgLibInterface::signal_OnReceiveMessage), me.bridge(),
                         [&](HV::Messenger::roomIndex, const std::string& from, const std::wstring&) {
                             if (from.rfind(MessengerWorld::jid(kFriend), 0) == 0)
                                 ++received;
                         });
    }
    const auto room = [&]() -> ChatRoom* {
        return direct ? ownRoom.get() : ChatManager::Instance()->FindChatRoom(peer.jid);
    };
    const auto window = [&]() -> ChatDialog* { return direct ? ownWindow : ChatDialog::windowOf(room()); };
    const auto feed = [&](int from, int count) {
        if (!direct) {
            sender.send(from, count);
            return;
        }
        // Queued, so that the room takes them inside the event loop as it takes a message from
        // the layer: what it hands to deleteLater goes at the end of that turn.
        QMetaObject::invokeMethod(ownRoom.get(), [&, from, count] {
            for (int i = from; i < from + count; ++i) {
                ++received;
                ownRoom->ReceiveMessage(peer, QString("flood line %1: the quick brown fox jumps over the lazy dog").arg(i).toStdWString());
            }
        }, Qt::QueuedConnection);
    };
    // A warm-up batch, so the first widgets, fonts and pictures are made before the baseline.
    feed(0, kBatch);
    if (!waitFor([&] { return received >= kBatch && room() && window(); }, 60000)) {
        std::fprintf(stderr, "the room did not open\n");
        return 1;
    }
    settle(300);
    // The in-process test platform keeps every request it is sent (the messenger server polls
    // it ten times a second), which grows with the run's length, not with the room: emptied
    // before each reading and after every batch, so that neither side counts it. The records
    // are made on the platform's HTTP threads, each with an arena of its own whose top glibc
    // never gives back (malloc_trim trims only the main heap's), so records emptied only at the
    // reading would still leave their pages resident in some 30 arenas.
    world.platform().recorder().clearAll();
    const Reading before = readNow();
    keepMappings("before");

    QElapsedTimer clock;
    clock.start();
    Sample s;
    for (int sent = 0; sent < messages;) {
        const int n = std::min(kBatch, messages - sent);
        feed(kBatch + sent, n);
        sent += n;
        if (!waitFor([&] { return received >= kBatch + sent; }, 60000))
            break;
        world.platform().recorder().clearAll();
    }
    s.seconds = double(clock.elapsed()) / 1000.0;
    settle(500);
    world.platform().recorder().clearAll();
    s.growth = readNow() - before;
    keepMappings("after");
    s.received = received - kBatch;
    s.shownLines = room() ? int(room()->lines().size()) : -1;
    s.shownWidgets = window() ? int(window()->messageList()->contents().size()) : -1;
    const Reading& g = s.growth;
    std::printf("RESULT %d %d %d %.2f %.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", s.received, s.shownLines, s.shownWidgets,
                s.seconds, g.resident, g.anonymous, g.mainHeap, g.file, g.shared, g.heap, g.freeKept);
    std::fflush(stdout);
    // Where QUARN_BENCH_STOP is set the child stops here, so that a heap profiler's live
    // allocations at its end are those of the reading, not of the teardown.
    if (qEnvironmentVariableIsSet("QUARN_BENCH_STOP"))
        raise(SIGSTOP);
    delete ownWindow;
    return 0;
}

Sample runChild(const QString& program, int messages, bool direct, bool threadCaches)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!threadCaches) {
        // glibc's per-thread caches keep freed blocks that the allocator still counts as in use,
        // more of them the longer a run and the more threads have freed memory: without them the
        // heap figure is what the program's objects hold.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString tunables = env.value("GLIBC_TUNABLES");
        env.insert("GLIBC_TUNABLES", (tunables.isEmpty() ? QString() : tunables + ":") + "glibc.malloc.tcache_count=0");
        process.setProcessEnvironment(env);
    }
    process.start(program, {direct ? "--direct-child" : "--child", QString::number(messages)});
    Sample s;
    if (!process.waitForFinished(30 * 60 * 1000))
        return s;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> f = line.mid(7).split(' ');
        if (f.size() != 11)
            continue;
        s.received = f[0].toInt();
        s.shownLines = f[1].toInt();
        s.shownWidgets = f[2].toInt();
        s.seconds = f[3].toDouble();
        s.growth = {f[4].toDouble(), f[5].toDouble(), f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble(),
                    f[10].toDouble()};
    }
    return s;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void printGrowth(const Reading& g)
{
    std::printf("resident %.0f KiB (anonymous %.0f, of it the GUI thread's heap %.0f; file %.0f; shared %.0f), "
                "heap in use %.0f KiB, free kept %.0f KiB",
                g.resident, g.anonymous, g.mainHeap, g.file, g.shared, g.heap, g.freeKept);
}

void report(const char* name, const std::vector<Sample>& samples)
{
    std::vector<double> resident, anonymous, mainHeap, file, shared, heap, freeKept, received, seconds;
    for (const Sample& s : samples) {
        resident.push_back(s.growth.resident);
        anonymous.push_back(s.growth.anonymous);
        mainHeap.push_back(s.growth.mainHeap);
        file.push_back(s.growth.file);
        shared.push_back(s.growth.shared);
        heap.push_back(s.growth.heap);
        freeKept.push_back(s.growth.freeKept);
        received.push_back(s.received);
        seconds.push_back(s.seconds);
    }
    std::printf("  %s: ", name);
    printGrowth({median(resident), median(anonymous), median(mainHeap), median(file), median(shared), median(heap),
                 median(freeKept)});
    std::printf("; %.0f received in %.1f s; kept %d lines, %d widgets\n", median(received), median(seconds),
                samples.empty() ? 0 : samples.back().shownLines, samples.empty() ? 0 : samples.back().shownWidgets);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rounds = 3, messages = 100000;
    bool direct = false, threadCaches = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if ((arg == "--child" || arg == "--direct-child") && i + 1 < argc)
            return child(atoi(argv[i + 1]), arg == "--direct-child");
        if (arg == "--direct")
            direct = true;
        if (arg == "--thread-caches")
            threadCaches = true;
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else if (arg == "--messages" && i + 1 < argc)
            messages = std::max(1, atoi(argv[++i]));
    }
    const int cap = int(ChatRoom::kMaxLines);
    std::printf("chat room memory after a flood: %d rounds, sides alternating, each room in a fresh process, medians%s\n",
                rounds, threadCaches ? "" : "; glibc's thread caches off");
    std::vector<Sample> capped, flooded;
    for (int r = 0; r < rounds; ++r) {
        for (const int n : {cap, messages}) {
            const Sample s = runChild(QCoreApplication::applicationFilePath(), n, direct, threadCaches);
            (n == cap ? capped : flooded).push_back(s);
            // Each run as it ends, so that a long flood stopped early still leaves its figures.
            std::printf("round %d, %d messages: ", r + 1, n);
            printGrowth(s.growth);
            std::printf("; %d received in %.1f s\n", s.received, s.seconds);
            std::fflush(stdout);
        }
    }
    std::printf("growth from the window's open room (after a %d-message warm-up) to the end of the flood:\n", kBatch);
    report(qPrintable(QString("%1 messages").arg(cap)), capped);
    report(qPrintable(QString("%1 messages").arg(messages)), flooded);
    return 0;
}
