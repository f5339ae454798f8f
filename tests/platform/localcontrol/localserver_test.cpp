#include "platform/localcontrol/heartbeatserver.h"
#include "platform/localcontrol/hvzulocalclient.h"
#include "platform/localcontrol/localclient.h"
#include "platform/localcontrol/localserver.h"
#include "platform/localcontrol/localsocketpath.h"
#include "platform/localcontrol/packetframer.h"
#include "platform/localcontrol/peercredentials.h"

#include "rawlocalpeer.h"
#include "tempenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

struct Received
{
    QLocalSocket* socket;
    unsigned short kind;
    QByteArray payload;
};

// Records what the base class reports; a payload is copied up to its kind's fixed size.
class RecordingServer : public LocalServer
{
public:
    using LocalServer::LocalServer;

    std::vector<QLocalSocket*> connected;
    std::vector<QLocalSocket*> disconnected;
    std::vector<Received> packets;
    bool echo = false;

protected:
    void onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data) override
    {
        const int size = std::max(0, ipcPayloadSize(kind));
        packets.push_back({socket, kind, QByteArray(static_cast<const char*>(data), size)});
        if (kind == IPC_COMMAND && waitInCommandMs > 0) {
            // As a modal box or a blocking web request does, with the peer free to go meanwhile.
            QEventLoop loop;
            QTimer::singleShot(waitInCommandMs, &loop, &QEventLoop::quit);
            loop.exec();
            peerReportedGoneDuringWait = !disconnected.empty();
            answeredAfterWait = sendPacket(socket, IPC_HELLO, "done", 4);
        }
        if (echo)
            sendPacket(socket, kind, static_cast<const char*>(data), quint16(size));
    }
    void onClientConnected(QLocalSocket* socket) override { connected.push_back(socket); }
    void onClientDisconnected(QLocalSocket* socket) override
    {
        disconnected.push_back(socket);
        // A handler may let every other peer go (a forced sign-out) and run an event loop that
        // releases them, all while end() is still walking its list.
        if (spinOnDisconnect) {
            spinOnDisconnect = false;
            for (QLocalSocket* other : clients())
                other->abort();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

public:
    bool spinOnDisconnect = false;
    int waitInCommandMs = 0;
    bool peerReportedGoneDuringWait = false;
    bool answeredAfterWait = true;
};

QByteArray helloRecord(quint32 value)
{
    QByteArray record(4, '\0');
    qToLittleEndian<quint32>(value, record.data());
    return record;
}

// A peer that writes raw bytes, to send what a well-behaved client never would.
struct RawPeer
{
    QLocalSocket socket;
    bool connect(const LocalServer& server)
    {
        socket.connectToServer(server.socketPath());
        return socket.waitForConnected(2000);
    }
    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
    }
};

class LocalServerTest : public ::testing::Test
{
protected:
    quarn::test::TempEnv env;
    RecordingServer server{nullptr, QStringLiteral("test_server")};

    void SetUp() override { ASSERT_TRUE(server.start()); }
    void runBadPeer(const struct BadStream& row);
};

TEST_F(LocalServerTest, SocketLivesInTheUsersRuntimeFolder)
{
    EXPECT_EQ(server.socketPath(), env.runtimeDir() + "/test_server");
    EXPECT_EQ(localSocketPath("../evil/x"), env.runtimeDir() + "/_.._evil_x");
    EXPECT_TRUE(QFileInfo::exists(server.socketPath()));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(server.socketPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "group and others must not reach the socket";
}

TEST_F(LocalServerTest, PacketsTravelBothWays)
{
    server.echo = true;
    LocalClient client;
    QSignalSpy replies(&client, &LocalClient::packetReceived);
    ASSERT_TRUE(client.connectToServer("test_server", 2000));
    const QByteArray hello = helloRecord(0xA1B2C3D4);
    ASSERT_TRUE(client.sendPacket(IPC_HELLO, hello.constData(), 4));
    ASSERT_TRUE(replies.wait(2000));
    ASSERT_EQ(server.packets.size(), 1u);
    EXPECT_EQ(server.packets[0].kind, IPC_HELLO);
    EXPECT_EQ(server.packets[0].payload, hello);
    EXPECT_EQ(server.packets[0].socket, server.connected.at(0));
    EXPECT_EQ(replies.at(0).at(0).value<unsigned short>(), IPC_HELLO);
    EXPECT_EQ(replies.at(0).at(1).toByteArray(), hello);
}

// Each row writes the same two packets in chunks of the given size, with a flush in between.
TEST_F(LocalServerTest, PacketsSplitAcrossReadsAreReassembled)
{
    QByteArray command(256, '\0');
    memcpy(command.data(), "hvzu://run/1001", 15);
    const QByteArray stream = PacketFramer::frame(IPC_COMMAND, command.constData(), 256)
                              + PacketFramer::frame(IPC_HELLO, helloRecord(7).constData(), 4);
    for (const int chunk : {1, 3, 4, 5, 259, 260, 261, int(stream.size())}) {
        SCOPED_TRACE(chunk);
        server.packets.clear();
        RawPeer peer;
        ASSERT_TRUE(peer.connect(server));
        for (int at = 0; at < stream.size(); at += chunk) {
            peer.write(stream.mid(at, chunk));
            QTest::qWait(chunk < 10 ? 0 : 5);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.packets.size() == 2; }, 3000));
        EXPECT_EQ(server.packets[0].kind, IPC_COMMAND);
        EXPECT_EQ(server.packets[0].payload, command);
        EXPECT_EQ(server.packets[1].payload, helloRecord(7));
    }
}

TEST_F(LocalServerTest, ConnectAndDisconnectNameTheSamePeer)
{
    {
        LocalClient client;
        ASSERT_TRUE(client.connectToServer("test_server", 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.connected.size() == 1; }, 2000));
        client.disconnectFromServer(2000);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.disconnected.size() == 1; }, 2000));
    EXPECT_EQ(server.disconnected[0], server.connected[0]);
}

struct BadStream
{
    const char* what;
    QByteArray bytes;
    bool connectionSurvives;
    size_t packetsHandedOn;
};

void LocalServerTest::runBadPeer(const BadStream& row)
{
    LocalClient good;
    ASSERT_TRUE(good.connectToServer("test_server", 2000));
    RawPeer bad;
    ASSERT_TRUE(bad.connect(server));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connected.size() == 2; }, 2000));

    bad.write(row.bytes);
    bad.write(PacketFramer::frame(IPC_HELLO, helloRecord(2).constData(), 4));
    good.sendPacket(IPC_HELLO, helloRecord(1).constData(), 4);

    EXPECT_TRUE(QTest::qWaitFor([&] { return server.packets.size() == row.packetsHandedOn; }, 2000));
    if (row.connectionSurvives) {
        QTest::qWait(20);
        EXPECT_TRUE(server.disconnected.empty());
    } else {
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.disconnected.size() == 1; }, 2000));
        EXPECT_TRUE(bad.socket.state() == QLocalSocket::UnconnectedState || bad.socket.waitForDisconnected(2000));
        EXPECT_TRUE(good.isConnected());
    }
    EXPECT_EQ(server.packets.size(), row.packetsHandedOn);
    for (const Received& packet : server.packets)
        EXPECT_NE(packet.kind, IPC_COMMAND) << "a short command was handed on";
}

// A bad peer never harms another peer; only a broken stream costs the bad peer its connection.
TEST_F(LocalServerTest, BadPacketsAffectOnlyTheirOwnPeer)
{
    QByteArray oversize(4, '\0');
    qToLittleEndian<quint16>(IPC_COMMAND, oversize.data());
    qToLittleEndian<quint16>(PacketFramer::kMaxPayload + 1, oversize.data() + 2);
    const BadStream rows[] = {
        {"a length above the limit closes the connection", oversize + QByteArray(64, 'x'), false, 1},
        {"a payload shorter than its kind is dropped", PacketFramer::frame(IPC_COMMAND, "short", 5), true, 2},
        {"an unknown kind of any size is handed on", PacketFramer::frame(999, "z", 1), true, 3},
    };
    for (const BadStream& row : rows) {
        SCOPED_TRACE(row.what);
        server.packets.clear();
        server.connected.clear();
        server.disconnected.clear();
        runBadPeer(row);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.disconnected.size() == 2; }, 2000));
    }
}

TEST_F(LocalServerTest, EndClosesEveryPeerAndStopsListening)
{
    LocalClient client;
    QSignalSpy closed(&client, &LocalClient::disconnected);
    ASSERT_TRUE(client.connectToServer("test_server", 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connected.size() == size_t(1); }, 2000));
    server.end();
    EXPECT_EQ(server.disconnected.size(), 1u);
    EXPECT_TRUE(closed.wait(2000) || closed.count() == 1);
    EXPECT_FALSE(server.isListening());
    LocalClient late;
    EXPECT_FALSE(late.connectToServer("test_server", 300));
    EXPECT_FALSE(server.sendPacket(server.connected[0], IPC_HELLO, "abcd", 4));
}

TEST_F(LocalServerTest, EndSurvivesHandlersThatReleaseOtherPeers)
{
    server.spinOnDisconnect = true;
    LocalClient first;
    LocalClient second;
    LocalClient third;
    for (LocalClient* client : {&first, &second, &third})
        ASSERT_TRUE(client->connectToServer("test_server", 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connected.size() == size_t(3); }, 2000));
    server.end();
    EXPECT_EQ(server.disconnected.size(), 3u);
    EXPECT_FALSE(server.isListening());
}

QByteArray commandPacket(const char* text)
{
    QByteArray command(256, '\0');
    memcpy(command.data(), text, strlen(text));
    return PacketFramer::frame(IPC_COMMAND, command.constData(), 256);
}

// A second start hands its URL over and ends at once; the handler is still waiting then.
TEST_F(LocalServerTest, AHandlerWaitingInAnEventLoopOutlivesItsPeer)
{
    server.waitInCommandMs = 300;
    LocalClient other;
    ASSERT_TRUE(other.connectToServer("test_server", 2000));
    {
        RawPeer leaving;
        ASSERT_TRUE(leaving.connect(server));
        leaving.write(commandPacket("hvzu://deletegame/14") + PacketFramer::frame(IPC_HELLO, helloRecord(5).constData(), 4));
        leaving.socket.abort();
    }
    // While the handler waits, another peer is served.
    QTimer::singleShot(100, &other, [&other] { other.sendPacket(IPC_HELLO, helloRecord(9).constData(), 4); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.disconnected.size() == 1; }, 3000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(server.peerReportedGoneDuringWait) << "the end is reported once the handler has returned";
    EXPECT_FALSE(server.answeredAfterWait) << "nothing is written to a peer that went";
    ASSERT_EQ(server.packets.size(), 3u);
    EXPECT_EQ(server.packets[1].payload, helloRecord(9)) << "the other peer did not wait";
    EXPECT_EQ(server.packets[2].payload, helloRecord(5)) << "what the peer sent before it went is handled";
    EXPECT_TRUE(other.isConnected());
}

struct HostilePeer
{
    const char* what;
    std::function<bool(quarn::test::RawLocalPeer&)> behave;  // false once it sees the server close
};

// Peers that would hold memory without bound are cut off; a well-behaved peer carries on.
TEST_F(LocalServerTest, PeersThatHoldMemoryAreCutOff)
{
    server.echo = true;
    server.setIncompletePacketTimeout(300);
    const QByteArray hello = PacketFramer::frame(IPC_HELLO, helloRecord(1).constData(), 4);
    const HostilePeer rows[] = {
        {"half a header, then nothing", [](quarn::test::RawLocalPeer& peer) { return peer.write("\x01\x00"); }},
        {"a header and part of its payload, then a byte now and then",
         [](quarn::test::RawLocalPeer& peer) {
             if (!peer.write(commandPacket("hvzu://x").left(100)))
                 return false;
             for (int i = 0; i < 20 && !peer.closedByServer(); ++i) {
                 peer.write("x");
                 QTest::qWait(50);
             }
             return true;
         }},
        {"answers never read", [hello](quarn::test::RawLocalPeer& peer) {
             QByteArray batch;
             for (int i = 0; i < 500; ++i)
                 batch += hello;
             for (int i = 0; i < 2000 && !peer.closedByServer(); ++i) {
                 if (!peer.write(batch))
                     return false;
                 QTest::qWait(1);
             }
             return true;
         }},
    };
    for (const HostilePeer& row : rows) {
        SCOPED_TRACE(row.what);
        server.disconnected.clear();
        LocalClient good;
        ASSERT_TRUE(good.connectToServer("test_server", 2000));
        quarn::test::RawLocalPeer peer;
        ASSERT_TRUE(peer.connectTo(server.socketPath()));
        row.behave(peer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.closedByServer(); }, 5000));
        EXPECT_TRUE(good.isConnected());
        QSignalSpy echoed(&good, &LocalClient::packetReceived);
        ASSERT_TRUE(good.sendPacket(IPC_HELLO, helloRecord(3).constData(), 4));
        EXPECT_TRUE(echoed.wait(2000)) << "the well-behaved peer is still served";
    }
}

TEST_F(LocalServerTest, APeerSendingWhileItsHandlerWaitsIsCutOffBeyondTheQueue)
{
    server.waitInCommandMs = 500;
    quarn::test::RawLocalPeer peer;
    ASSERT_TRUE(peer.connectTo(server.socketPath()));
    ASSERT_TRUE(peer.write(commandPacket("hvzu://showconfig")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.packets.empty(); }, 2000));
    const QByteArray hello = PacketFramer::frame(IPC_HELLO, helloRecord(1).constData(), 4);
    QByteArray burst;
    for (int i = 0; i < LocalServer::kMaxQueuedPackets + 10; ++i)
        burst += hello;
    peer.write(burst);
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.closedByServer(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.disconnected.size() == 1; }, 3000));
    EXPECT_EQ(server.packets.size(), 1u) << "what was queued behind the waiting handler is dropped";
}

TEST_F(LocalServerTest, ASecondServerOnALiveNameFails)
{
    RecordingServer twin(nullptr, QStringLiteral("test_server"));
    EXPECT_FALSE(twin.start());
    EXPECT_TRUE(server.isListening());
}

TEST(LocalServerStale, ASocketFileLeftByADeadServerIsReplaced)
{
    quarn::test::TempEnv env;
    const QByteArray path = localSocketPath("stale_server").toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(path)));

    RecordingServer server(nullptr, QStringLiteral("stale_server"));
    ASSERT_TRUE(server.start());
    LocalClient client;
    EXPECT_TRUE(client.connectToServer("stale_server", 2000));
}

// The credential check against a peer that really runs as another user (needs root to make one).
TEST(PeerCredentials, TellsOurUserFromAnother)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "switching users needs root";
    quarn::test::TempEnv env;
    const QByteArray path = (env.root() + "/peer.sock").toLocal8Bit();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::chmod(path.constData(), 0777);
    ::chmod(env.root().toLocal8Bit().constData(), 0755);
    ASSERT_EQ(::listen(listener, 4), 0);

    const auto connectAs = [&](uid_t uid) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (uid != 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0))
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            char byte = 0;
            if (rc == 0)
                (void)::read(fd, &byte, 1);
            ::_exit(rc == 0 ? 0 : 3);
        }
        const int accepted = ::accept(listener, nullptr, nullptr);
        const bool same = peerIsSameUser(accepted);
        ::close(accepted);
        int status = 0;
        ::waitpid(child, &status, 0);
        return same;
    };
    EXPECT_TRUE(connectAs(0));
    EXPECT_FALSE(connectAs(65534));
    ::close(listener);
}

class HandOverTest : public ::testing::Test
{
protected:
    quarn::test::TempEnv env;
    RecordingServer server{nullptr, QStringLiteral("hvzu_ipc_server")};
};

struct HandOver
{
    const char* what;
    QByteArray text;
    QByteArray expectedField;
};

TEST_F(HandOverTest, SecondStartTextArrivesAsACommandPacket)
{
    ASSERT_TRUE(server.start());
    const QByteArray url("hvzu://run/1001/55/abc");
    const QByteArray longText(300, 'u');
    const HandOver rows[] = {
        {"a platform URL arrives terminated", url, url + QByteArray(256 - url.size(), '\0')},
        {"no argument sends an empty command", QByteArray(), QByteArray(256, '\0')},
        {"a text longer than the field is cut to it", longText, longText.left(256)},
    };
    for (const HandOver& row : rows) {
        SCOPED_TRACE(row.what);
        server.packets.clear();
        ASSERT_TRUE(HVZULocalClient_Init());
        EXPECT_TRUE(HVZULocalClient_PHCommand(row.text.isNull() ? nullptr : row.text.constData(), row.text.size()));
        HVZULocalClient_Term();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.packets.size() == size_t(1); }, 2000));
        EXPECT_EQ(server.packets[0].kind, IPC_COMMAND);
        EXPECT_EQ(server.packets[0].payload, row.expectedField);
    }
}

// The hand-over as it really happens: a second process sends while this one serves.
TEST_F(HandOverTest, ASecondProcessHandsItsTextOver)
{
    ASSERT_TRUE(server.start());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool sent = HVZULocalClient_Init() && HVZULocalClient_PHCommand("hvzu://showconfig/", 18);
        HVZULocalClient_Term();
        ::_exit(sent ? 0 : 1);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.packets.size() == 1 && server.disconnected.size() == 1; }, 5000));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(server.packets.size(), 1u);
    EXPECT_EQ(server.packets[0].kind, IPC_COMMAND);
    EXPECT_EQ(server.packets[0].payload.left(19), QByteArray("hvzu://showconfig/\0", 19));
}

TEST_F(HandOverTest, NoRunningClientFailsQuietly)
{
    EXPECT_FALSE(HVZULocalClient_Init());
    EXPECT_FALSE(HVZULocalClient_PHCommand("hvzu://x", 8));
    HVZULocalClient_Term();
}

TEST(HeartbeatServerTest, BeatsUntilTheWatchersAreLetGo)
{
    quarn::test::TempEnv env;
    HeartbeatServer heartbeat(nullptr, QStringLiteral("hvzu_ipc_server_heartbeat"));
    heartbeat.setBeatInterval(20);
    ASSERT_TRUE(heartbeat.start());

    using Release = void (HeartbeatServer::*)();
    for (const Release release : {&HeartbeatServer::clearSocketList, &HeartbeatServer::disconnectAllClient}) {
        LocalClient watcher;
        QSignalSpy beats(&watcher, &LocalClient::packetReceived);
        QSignalSpy closed(&watcher, &LocalClient::disconnected);
        ASSERT_TRUE(watcher.connectToServer("hvzu_ipc_server_heartbeat", 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return beats.count() >= 2; }, 3000));
        EXPECT_EQ(beats.at(0).at(0).value<unsigned short>(), IPC_HELLO);
        const quint32 first = qFromLittleEndian<quint32>(beats.at(0).at(1).toByteArray().constData());
        const quint32 second = qFromLittleEndian<quint32>(beats.at(1).at(1).toByteArray().constData());
        EXPECT_GT(second, first);
        EXPECT_EQ(heartbeat.clientCount(), 1);

        (heartbeat.*release)();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return heartbeat.clientCount() == 0; }, 2000));
    }
}

} // namespace
