// Two members on one machine, each in a run of the client program of their own, against the
// test platform and the messenger server: both sign in and find each other in their friend
// lists, games on each side chat through the client's relay (only in the rooms they opened),
// a push notice reaches the command hub only from the platform's service account, and a second
// sign-in of the same member signs the first run out for good. What the runs did is read from
// their game channels and their text logs: the home panel and the chat windows have no other
// outside view.
#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/chattingcallbackhandler.h"
#include "platform/messengerlib/messengerclient.h"
#include "platform/os/registry.h"
#include "platform/os/runtimepath.h"
#include "testplatform/prosodyserver.h"
#include "tests/client/messengerhost/renamenotice.h"
#include "tests/platform/messengerlib/barexmpp.h"


#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

using launchtest::Peer;

constexpr qint64 kAnn = 4101;
constexpr qint64 kBen = 4102;
constexpr qint64 kMallory = 4103;
constexpr qint64 kService = 4199;

QString jidOf(qint64 no) { return QString("%1@localhost").arg(no); }

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeJson(const QString& path, const QJsonObject& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(QJsonDocument(content).toJson());
}

// One run of the client program in a folder of its own: program files, settings signing the
// member in at start, registry, runtime folder (its game channel) and homes.
class ClientRun
{
public:
    ClientRun(const QString& root, const QString& userId, const QString& envFile, const QString& caFile)
        : m_root(root)
    {
        QDir().mkpath(program());
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* file : {"quarn", "resource.pak", "hvzu.rcc"}) {
            const QString source = quarn::test::binDir() + "/" + file;
            if (QFileInfo::exists(source))
                QFile::copy(source, program() + file);
        }
        QFile::setPermissions(program() + "quarn", QFile::permissions(quarn::test::binDir() + "/quarn"));
        writeJson(program() + "zuconf.json",
                  QJsonObject{{"general", QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}}}});
        WebapiCert::writeCredentialFile(program() + "zu_log.dat", userId, WebapiCert::encryptPassword(userId));
        // The network-location question counts as answered.
        const QByteArray previous = qgetenv("HVZU_REGISTRY_FILE");
        qputenv("HVZU_REGISTRY_FILE", (root + "/registry.json").toLocal8Bit());
        quarn::os::Registry::setString(HKEY_CURRENT_USER, registryRoot, "ConnTypeSel", "20240101000000");
        qputenv("HVZU_REGISTRY_FILE", previous);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HVZU_ENV_FILE", envFile);
        env.insert("HVZU_CA_FILE", caFile);
        env.insert("HVZU_REGISTRY_FILE", root + "/registry.json");
        env.insert("HVZU_SETTINGS_FILE", root + "/hvzu_settings.ini");
        env.insert("HVZU_SYSTEM_ROOT", root + "/system");
        env.insert("XDG_RUNTIME_DIR", runtime());
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("XDG_DESKTOP_DIR", root + "/Desktop");
        env.insert("HOME", root);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(program());
        m_process.setStandardOutputFile(root + "/stdout.txt");
        m_process.setStandardErrorFile(root + "/stderr.txt");
    }
    ~ClientRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }

    void start() { m_process.start(program() + "quarn", {"-forcelog"}); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString program() const { return m_root + "/program/"; }
    QString runtime() const { return m_root + "/runtime"; }
    QByteArray textLog() const { return contentOf(program() + "quarn_log.txt"); }
    QByteArray errors() const { return contentOf(m_root + "/stderr.txt"); }

    // A game of this run: a peer of its game channel.
    std::unique_ptr<Peer> connectGame() const
    {
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime().toLocal8Bit());
        auto game = std::make_unique<Peer>();
        const bool connected = game->connectTo(HVZULocalServer::kChannelName);
        qputenv("XDG_RUNTIME_DIR", previous);
        return connected ? std::move(game) : nullptr;
    }

    // Waits until the run's messenger relays its friend list: the member is signed in and the
    // messenger connected. The first friend's member number, 0 when it never came.
    qint64 firstFriend(int ms = 60000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (std::unique_ptr<Peer> game = connectGame()) {
                game->send(IPC_FRIEND_AT_REQ, IpcFriendAtReq{0}.toBytes());
                const auto answer = game->take(IPC_FRIEND_INFO_RES, 2000);
                if (answer) {
                    const IpcFriendInfoRes info = IpcFriendInfoRes::fromBytes(answer->payload.constData());
                    if (info.found)
                        return info.memberNo;
                }
            }
            QTest::qWait(300);
        }
        return 0;
    }

private:
    QString m_root;
    QProcess m_process;
};

// The stand-in game program in its chatting mode, connected to one run's game channel.
class TestGame
{
public:
    TestGame(const ClientRun& run, const QString& out) : m_out(out)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", run.runtime());
        m_process.setProcessEnvironment(env);
    }
    ~TestGame()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void start(QStringList arguments)
    {
        arguments << "--out" << m_out << "--timeout" << "120000";
        m_process.start(quarn::test::binDir() + "/hvzu-testgame", arguments);
    }
    QByteArray lines() const { return contentOf(m_out); }
    // The room the game opened, -1 before the answer came.
    int room() const
    {
        for (const QByteArray& line : lines().split('\n')) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            if (record.value("kind").toInt() == IPC_START_CHAT_RES && !record.value("failed").toBool())
                return record.value("room").toInt();
        }
        return -1;
    }

private:
    QString m_out;
    QProcess m_process;
};

// A member signed in with the messaging layer alone, keeping the chat texts that reach her.
class Mallory : public HV::Messenger::CallBackHandler, public HV::Messenger::ChattingCallBackHandler
{
public:
    ~Mallory() override { client.Finalize(); }
    bool signIn(quint16 port, const QString& token)
    {
        client.Initialize(this, this);
        client.Connect("127.0.0.1", jidOf(kMallory).toStdString(), token.toStdString(), "windows_HV", port);
        return QTest::qWaitFor([this] { return connected; }, 15000);
    }
    void OnConnect() override { connected = true; }
    void OnReceiveMessage(int, const std::string&, const std::wstring& message) override { received.push_back(message); }

    HV::Messenger::MessengerClient client;
    bool connected = false;
    std::vector<std::wstring> received;
};

int openChat(Peer& game, qint64 with)
{
    game.send(IPC_START_CHAT_REQ, IpcStartChatReq{with}.toBytes());
    const auto answer = game.take(IPC_START_CHAT_RES);
    if (!answer)
        return -1;
    const IpcStartChatRes started = IpcStartChatRes::fromBytes(answer->payload.constData());
    return started.failed ? -1 : started.room;
}

class TwoClients : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString fixtures = env.root() + "/fixtures";
        QDir().mkpath(fixtures);
        const auto account = [](qint64 no, const char* id, const char* name) {
            return QJsonObject{{"user_id", id}, {"password", id}, {"member_no", no}, {"nickname", name},
                               {"country_cd", "US"}, {"games", QJsonArray{}}};
        };
        writeJson(fixtures + "/accounts.json",
                  QJsonObject{{"accounts", QJsonArray{account(kAnn, "ann", "Ann"), account(kBen, "ben", "Ben"),
                                                      account(kMallory, "mallory", "Mallory"),
                                                      account(kService, "service", "Service")}}});
        testplatform::TestPlatform::Options options;
        options.fixturesDir = fixtures;
        platform = std::make_unique<testplatform::TestPlatform>(options);
        ASSERT_TRUE(platform->start()) << qPrintable(platform->errorString());

        testplatform::ProsodyServer::Options chat;
        chat.platformOrigin = platform->httpOrigin();
        chat.certFile = platform->serverCertFile();
        chat.keyFile = platform->serverKeyFile();
        chat.friendships = {{jidOf(kAnn), jidOf(kBen)}};
        prosody = std::make_unique<testplatform::ProsodyServer>(chat);
        ASSERT_TRUE(prosody->start()) << qPrintable(prosody->errorString());

        // The runs find the messenger server, and whom to take push notices from, in the env file.
        QFile file(platform->envFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject fields = root.value("fields").toObject();
        fields.insert("messengerHost", "127.0.0.1");
        fields.insert("messengerPort", int(prosody->port()));
        fields.insert("messengerService", jidOf(kService));
        root.insert("fields", fields);
        writeJson(platform->envFile(), root);
        // The test's own messenger connections trust the same CA.
        env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    }

    void TearDown() override
    {
        runs.clear();
        prosody.reset();
        if (platform)
            platform->stop();
    }

    ClientRun& startRun(const QString& name, const QString& userId)
    {
        runs.push_back(std::make_unique<ClientRun>(env.root() + "/" + name, userId, platform->envFile(),
                                                   platform->caFile()));
        runs.back()->start();
        return *runs.back();
    }

    QString token(qint64 member)
    {
        return testplatform::TokenStore(platform->fixtures()).issue(member, "test", 3600).accessToken;
    }

    // A push notice renaming the member, sent over the messenger by the given account.
    void pushRename(qint64 from, qint64 to, const QString& nickname)
    {
        quarn::test::BareXmpp sender;
        ASSERT_TRUE(sender.connect("127.0.0.1", prosody->port(), jidOf(from).toStdString(), token(from).toStdString()));
        quarn::test::sendRenameNotice(sender, jidOf(to), nickname);
    }

    quarn::test::TempEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;
    std::unique_ptr<testplatform::ProsodyServer> prosody;
    std::vector<std::unique_ptr<ClientRun>> runs;
};

TEST_F(TwoClients, SignInChatThroughGamesPushNoticesAndASecondSignInElsewhere)
{
    ClientRun& ann = startRun("ann", "ann");
    ClientRun& ben = startRun("ben", "ben");
    ASSERT_EQ(ann.firstFriend(), kBen) << "Ann signs in and her messenger lists Ben\n" << ann.errors().toStdString();
    ASSERT_EQ(ben.firstFriend(), kAnn) << "Ben signs in and his messenger lists Ann\n" << ben.errors().toStdString();

    // Games: Ben's game opens the chat with Ann; on Ann's side another game holds a chat with
    // Mallory, and the test game opens the chat with Ben, posts into it and into Mallory's room.
    Mallory mallory;
    ASSERT_TRUE(mallory.signIn(prosody->port(), token(kMallory)));
    std::unique_ptr<Peer> benGame = ben.connectGame();
    std::unique_ptr<Peer> annOther = ann.connectGame();
    ASSERT_TRUE(benGame && annOther);
    const int benRoom = openChat(*benGame, kAnn);
    const int malloryRoom = openChat(*annOther, kMallory);
    ASSERT_GE(benRoom, 0);
    ASSERT_GE(malloryRoom, 0);
    const QString said = QString::fromUtf8("hello Ben \u00fc");
    TestGame game(ann, env.root() + "/game.jsonl");
    game.start({"--chat-with", QString::number(kBen), "--say", said, "--foreign-room", QString::number(malloryRoom)});
    const auto arrived = benGame->take(IPC_CHAT_MESSAGE, 20000);
    ASSERT_TRUE(arrived.has_value()) << "the test game's chat reaches Ben's game\n" << game.lines().toStdString();
    const IpcChatMessage message = IpcChatMessage::fromBytes(arrived->payload.constData());
    EXPECT_EQ(message.room, benRoom);
    EXPECT_EQ(message.senderMemberNo, kAnn);
    EXPECT_EQ(message.text, said);
    const int gameRoom = game.room();
    ASSERT_GE(gameRoom, 0);

    annOther->send(IPC_CHAT_SEND_REQ, IpcChatSendReq{gameRoom, "not my room"}.toBytes());
    QTest::qWait(1500);
    EXPECT_EQ(benGame->countOf(IPC_CHAT_MESSAGE), 0) << "a game that did not open the room posts nothing into it";
    EXPECT_TRUE(mallory.received.empty()) << "the test game posts into its own room only";

    benGame->send(IPC_CHAT_SEND_REQ, IpcChatSendReq{benRoom, "hi Ann"}.toBytes());
    ASSERT_TRUE(QTest::qWaitFor([&game] { return game.lines().contains("\"text\":\"hi Ann\""); }, 15000))
        << "Ben's answer reaches the test game through the relay\n" << game.lines().toStdString();
    EXPECT_TRUE(game.lines().contains(QString("\"sender\":\"%1\"").arg(kBen).toUtf8()));
    QTest::qWait(500);
    EXPECT_EQ(annOther->countOf(IPC_CHAT_MESSAGE), 0) << "Ann's other game hears nothing of it";

    // Push notices: a member's forged one is dropped, the platform's reaches the command hub.
    pushRename(kMallory, kAnn, "Forged");
    pushRename(kService, kAnn, "Renamed");
    ASSERT_TRUE(QTest::qWaitFor([&ann] { return ann.textLog().contains("commandValue=Renamed"); }, 15000))
        << ann.textLog().toStdString();
    EXPECT_FALSE(ann.textLog().contains("Forged"));

    // Ann signs in on another run: the first is signed out with the notice, once, and stays out.
    ClientRun& again = startRun("ann-again", "ann");
    ASSERT_TRUE(QTest::qWaitFor([&ann] { return ann.textLog().contains("KUR_DuplicatedLogin"); }, 60000))
        << "the first run is told\n"
        << ann.textLog().toStdString() << "\nthe second run:\n"
        << again.textLog().toStdString() << again.errors().toStdString();
    EXPECT_EQ(again.firstFriend(), kBen) << "the new run is signed in";
    QTest::qWait(5000);
    EXPECT_EQ(ann.textLog().count("KUR_DuplicatedLogin"), 1);
    EXPECT_EQ(again.firstFriend(5000), kBen) << "the first run did not take the account back";
    EXPECT_FALSE(again.textLog().contains("KUR_DuplicatedLogin"));
}

} // namespace
