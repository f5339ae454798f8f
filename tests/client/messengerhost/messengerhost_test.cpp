// The messenger host end to end: the manager starts the real messenger for a member against
// the messenger server, games on the client's game server chat through the relay with a
// friend signed in elsewhere, and a sign-in of the same member elsewhere ends the session.
#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/records/userinfo.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/settings/configstore.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/messengerhost/messengeradapter.h"
#include "client/messengerhost/messengermanager.h"
#include "client/messengerhost/library/hvmessengerlibrary.h"

#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/programfolder.h"
#include "messengerworld.h"
#include "renamenotice.h"

#include "platform/messengerlib/messengerclient.h"
#include "tests/platform/messengerlib/barexmpp.h"

#include "platform/os/shareduserdata.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

using HV::MessengerUI::HVMessengerLibrary;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::MessengerManager;
using launchtest::Peer;
using quarn::test::MessengerWorld;

namespace {

constexpr qint64 kHost = 201;
constexpr qint64 kFriend = 202;
constexpr qint64 kStranger = 203;
constexpr qint64 kService = 299;

// The friend, signed in with the messaging layer alone.
class Friend : public HV::Messenger::CallBackHandler, public HV::Messenger::ChattingCallBackHandler
{
public:
    void OnConnect() override { connected = true; }
    void OnFriendAdded(const std::string& id) override { added.push_back(id); }
    void OnReceiveMessage(int, const std::string& id, const std::wstring& message) override
    {
        received.emplace_back(id, message);
    }
    bool connected = false;
    std::vector<std::string> added;
    std::vector<std::pair<std::string, std::wstring>> received;
};

QStringList warnings;

void collectWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    warnings.append(text);
}

class MessengerHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(kHost, "Host");
        world->addMember(kFriend, "Friend");
        world->addMember(kStranger, "Stranger");
        world->addMember(kService, "Service");
        world->addFriendship(kHost, kFriend);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
        // The messenger's files go to the world's private program folder.
        const QString folder = world->env().programDir();
        ProgramFolder::set(folder);
        QFile::copy(quarn::test::binDir() + "/resource.pak", folder + "/resource.pak");
        world->env().setEnv("HVZU_SETTINGS_FILE", (world->env().root() + "/hvzu_settings.ini").toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        ProgramFolder::set(QString());
        delete world;
        world = nullptr;
    }

    void SetUp() override
    {
        const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world->port())},
                                 {"messengerService", QString::fromStdString(MessengerWorld::jid(kService))}};
        QFile file(world->env().root() + "/messenger-env.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonObject{{"fields", fields}}).toJson());
        file.close();
        world->env().setEnv("HVZU_ENV_FILE", file.fileName().toLocal8Bit());
        blockName = "quarn-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        MessengerAdapter::Instance().setSharedBlockName(blockName);
        user = HvType::UserInfo::create("US");
        user->memberInfo().member_no = kHost;
        user->memberInfo().user_id = "host";
        user->memberInfo().jid = MessengerWorld::jid(kHost);
        server = std::make_unique<HVZULocalServer>(nullptr);
        ASSERT_TRUE(server->start());
        MessengerManager::Host host;
        host.user = [this] { return user.get(); };
        host.duplicateLogin = [this] { ++duplicates; };
        host.gameServer = [this] { return server.get(); };
        host.library = [this] {
            auto made = std::make_unique<HVMessengerLibrary>();
            library = made.get();
            return made;
        };
        manager = std::make_unique<MessengerManager>(std::move(host));
    }

    void TearDown() override
    {
        manager.reset();
        EXPECT_EQ(MessengerAdapter::Instance().bridge(), nullptr) << "the manager's bridge goes with it";
        MessengerAdapter::Instance().setBridge(nullptr);
        server->end();
        server.reset();
    }

    // As the main window does on every sign-in: panels, then the start.
    void startHost()
    {
        manager->setParentWidgets(&first, &second);
        int expiry = 3599;
        manager->start(MessengerWorld::jid(kHost), world->token(kHost), "refresh", &expiry);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mediatorState() == 2; }, 15000)) << "the host signs in";
    }
    // The count as another process reads it from the shared user block; -1 without the block.
    qint32 sharedFriendCount() const
    {
        SharedUserData block;
        qint32 count = -1;
        if (block.create(blockName))
            std::memcpy(&count, block.data() + SharedUserData::kFriendCountOffset, sizeof(count));
        return count;
    }
    int mediatorState() const { return library->messenger()->mediator()->connectionState(); }

    static MessengerWorld* world;
    QString blockName;
    std::unique_ptr<HvType::UserInfo> user;
    std::unique_ptr<HVZULocalServer> server;
    std::unique_ptr<MessengerManager> manager;
    HVMessengerLibrary* library = nullptr;  // the manager's
    QWidget first;
    QWidget second;
    int duplicates = 0;
};
MessengerWorld* MessengerHostTest::world = nullptr;

} // namespace

TEST_F(MessengerHostTest, GamesChatWithAFriendOnlyInTheRoomsTheyOpened)
{
    // A sign-out and a new sign-in on the same facade come first: the relay stays single.
    startHost();
    manager->end();
    bool friendOnline = false;
    QObject::connect(library->bridgeInterface(), &HVMsgLibInterface::signal_OnFriendPresence,
                     [&friendOnline](const std::string& id, HV::Messenger::PresenceStateType state) {
                         if (id == MessengerWorld::jid(kFriend))
                             friendOnline = state != HV::Messenger::PRESENCE_OFFLINE;
                     });
    startHost();
    ASSERT_TRUE(QTest::qWaitFor([] { return MessengerAdapter::Instance().friendCount() == 1; }, 10000));
    EXPECT_EQ(sharedFriendCount(), 1) << "games read the friend count in the shared block";

    Friend other;
    HV::Messenger::MessengerClient client;
    client.Initialize(&other, &other);
    client.Connect("127.0.0.1", MessengerWorld::jid(kFriend), world->token(kFriend), "windows_HV", world->port());
    ASSERT_TRUE(QTest::qWaitFor([&other] { return other.connected; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&friendOnline] { return friendOnline; }, 15000)) << "the host sees the friend online";

    Peer game;
    Peer stranger;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    ASSERT_TRUE(stranger.connectTo(HVZULocalServer::kChannelName));

    game.send(IPC_FRIEND_AT_REQ, IpcFriendAtReq{0}.toBytes());
    const auto friendAnswer = game.take(IPC_FRIEND_INFO_RES);
    ASSERT_TRUE(friendAnswer.has_value());
    const IpcFriendInfoRes info = IpcFriendInfoRes::fromBytes(friendAnswer->payload.constData());
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.memberNo, kFriend);

    game.send(IPC_START_CHAT_REQ, IpcStartChatReq{kFriend}.toBytes());
    const auto started = game.take(IPC_START_CHAT_RES);
    ASSERT_TRUE(started.has_value());
    const IpcStartChatRes chat = IpcStartChatRes::fromBytes(started->payload.constData());
    ASSERT_FALSE(chat.failed);

    stranger.send(IPC_CHAT_SEND_REQ, IpcChatSendReq{chat.room, "not my room"}.toBytes());
    stranger.send(IPC_END_CHAT_REQ, IpcEndChatReq{chat.room}.toBytes());
    game.send(IPC_CHAT_SEND_REQ, IpcChatSendReq{chat.room, QString::fromUtf8("h\u00e9llo \u2713").toUtf8()}.toBytes());
    ASSERT_TRUE(QTest::qWaitFor([&other] { return !other.received.empty(); }, 15000));
    ASSERT_EQ(other.received.size(), 1u) << "the game that did not open the room posted nothing";
    EXPECT_EQ(other.received.front().first, MessengerWorld::jid(kHost));
    EXPECT_EQ(other.received.front().second, L"h\u00e9llo \u2713") << "the game's text is read as UTF-8";

    const int back = client.StartChat(MessengerWorld::jid(kHost), HV::Messenger::ChatSessionType(0));
    client.SendMsg(back, L"back \u00e9");
    const auto relayed = game.take(IPC_CHAT_MESSAGE, 15000);
    ASSERT_TRUE(relayed.has_value()) << "the friend's answer reaches the game that opened the room";
    const IpcChatMessage message = IpcChatMessage::fromBytes(relayed->payload.constData());
    EXPECT_EQ(message.room, chat.room);
    EXPECT_EQ(message.senderMemberNo, kFriend);
    EXPECT_EQ(message.text, QString::fromUtf8("back \u00e9"));
    QTest::qWait(300);
    EXPECT_EQ(stranger.countOf(IPC_CHAT_MESSAGE), 0) << "another game hears nothing of it";
    EXPECT_EQ(game.countOf(IPC_CHAT_MESSAGE), 0) << "the chat came once, though the host signed in twice";

    // A text that fills its field to the last byte has no terminator: it is read up to the field.
    game.send(IPC_CHAT_SEND_REQ, IpcChatSendReq{chat.room, QByteArray(IpcChatSendReq::kTextBytes, 'y')}.toBytes());
    ASSERT_TRUE(QTest::qWaitFor([&other] { return other.received.size() == 2; }, 15000));
    EXPECT_EQ(other.received.back().second, std::wstring(size_t(IpcChatSendReq::kTextBytes), L'y'));
    client.Finalize();
}

TEST_F(MessengerHostTest, ASignInElsewhereEndsTheSessionOnceAndForGood)
{
    startHost();
    Friend elsewhere;
    HV::Messenger::MessengerClient client;
    client.Initialize(&elsewhere, &elsewhere);
    client.Connect("127.0.0.1", MessengerWorld::jid(kHost), world->token(kHost), "windows_HV", world->port());
    ASSERT_TRUE(QTest::qWaitFor([this] { return duplicates > 0; }, 15000)) << "the host is told";
    QTest::qWait(2000);
    EXPECT_EQ(duplicates, 1);
    EXPECT_NE(mediatorState(), 2) << "no reconnection takes the account back";
    EXPECT_TRUE(elsewhere.connected);
    client.Finalize();
}

TEST_F(MessengerHostTest, AFriendRequestReachesTheMainWindowAndItsAnswerMakesFriends)
{
    conf::ConfigStore config(world->env().programDir());
    SessionContext::Hooks hooks;
    hooks.config = [&config] { return &config; };
    SessionContext::install(hooks);
    launchtest::MainWindowDouble window;
    CommandFacade::Instance().registerObject(&window, "MainWindow");
    startHost();
    ASSERT_TRUE(QTest::qWaitFor([] { return MessengerAdapter::Instance().friendCount() == 1; }, 10000));

    Friend stranger;
    HV::Messenger::MessengerClient client;
    client.Initialize(&stranger, &stranger);
    client.Connect("127.0.0.1", MessengerWorld::jid(kStranger), world->token(kStranger), "windows_HV", world->port());
    ASSERT_TRUE(QTest::qWaitFor([&stranger] { return stranger.connected; }, 15000));
    // The greeting could name anyone: the main window hears the requester's own card's name,
    // set apart from the words around it.
    client.RequestAddFriend(MessengerWorld::jid(kHost), L"Friend");
    const QString expected =
        QString::fromStdString("addFriendRequest " + MessengerWorld::jid(kStranger) + " \u2068Stranger\u2069");
    ASSERT_TRUE(QTest::qWaitFor([&window, &expected] {
        return !window.calls.isEmpty() && window.calls.last().startsWith(expected);
    }, 15000)) << "the command hub hands the request to the main window";

    manager->responseSubscript(QString::fromStdString(MessengerWorld::jid(kStranger)), true);
    ASSERT_TRUE(QTest::qWaitFor([] { return MessengerAdapter::Instance().friendCount() == 2; }, 15000))
        << "the accepted member counts as a friend";
    EXPECT_EQ(sharedFriendCount(), 2);
    client.Finalize();
    CommandFacade::Instance().unregisterObject("MainWindow");
    SessionContext::reset();
}

TEST_F(MessengerHostTest, PeerMessagesAnswerTheGameThatAskedCutToTheirField)
{
    startHost();
    Peer game;
    Peer other;
    ASSERT_TRUE(other.connectTo(HVZULocalServer::kChannelName));
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    const QByteArray room = "match@conference.localhost";
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    game.send(IPC_SYS_MSG_P2P_SEND, IpcSysMsgP2P::received("999@localhost", room, "hello", 5).toBytes());
    QTest::qWait(300);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(warnings.join('\n').contains("in the name of another member"))
        << "a game's message goes out in the member's own name, whatever its record says";

    // The messaging layer reports a room's answer with the sender's room address.
    const std::string from = room.toStdString() + "/" + std::to_string(kFriend);
    const std::string to = MessengerWorld::jid(kHost);
    const std::string text(3000, 'x');
    emit library->bridgeInterface()->signal_OnSysMsgP2P(
        from.data(), static_cast<unsigned short>(from.size()), to.data(), static_cast<unsigned short>(to.size()),
        text.data(), static_cast<unsigned short>(text.size()));
    const auto answer = game.take(IPC_SYS_MSG_P2P_RECEIVED);
    ASSERT_TRUE(answer.has_value()) << "the answer goes to the game that posted into the room";
    const IpcSysMsgP2P record = IpcSysMsgP2P::fromBytes(answer->payload.constData());
    EXPECT_EQ(record.messageLength, 2048);
    EXPECT_EQ(record.message, QByteArray(2048, 'x'));
    EXPECT_EQ(record.senderLength, from.size());
    QTest::qWait(200);
    EXPECT_EQ(other.countOf(IPC_SYS_MSG_P2P_RECEIVED), 0);

    // A stranger no game talks to reaches no game at all.
    const std::string stranger = MessengerWorld::jid(kFriend + 50);
    emit library->bridgeInterface()->signal_OnSysMsgP2P(
        stranger.data(), static_cast<unsigned short>(stranger.size()), to.data(),
        static_cast<unsigned short>(to.size()), text.data(), static_cast<unsigned short>(text.size()));
    QTest::qWait(300);
    EXPECT_EQ(game.countOf(IPC_SYS_MSG_P2P_RECEIVED), 0);
    EXPECT_EQ(other.countOf(IPC_SYS_MSG_P2P_RECEIVED), 0);
}

TEST_F(MessengerHostTest, PushNoticesReachTheCommandHubOnlyFromTheServer)
{
    SessionContext::Hooks hooks;
    hooks.user = [this] { return user.get(); };
    SessionContext::install(hooks);
    launchtest::MainWindowDouble window;
    CommandFacade::Instance().registerObject(&window, "MainWindow");
    QStringList names;
    QObject::connect(&window, &launchtest::MainWindowDouble::signalChangedUserName,
                     [&names](const QString& name) { names.append(name); });
    startHost();

    const auto push = [this](qint64 from, const QString& nickname) {
        quarn::test::BareXmpp sender;
        ASSERT_TRUE(sender.connect(world->host(), world->port(), MessengerWorld::jid(from), world->token(from)));
        quarn::test::sendRenameNotice(sender, QString::fromStdString(MessengerWorld::jid(kHost)), nickname);
    };
    push(kFriend, "Forged");
    push(kService, "Renamed");
    ASSERT_TRUE(QTest::qWaitFor([&names] { return !names.isEmpty(); }, 10000));
    EXPECT_EQ(names, QStringList{"Renamed"}) << "a member's forged notice changes nothing";
    EXPECT_EQ(user->getNickname(), "Renamed");
    CommandFacade::Instance().unregisterObject("MainWindow");
    SessionContext::reset();
}

TEST_F(MessengerHostTest, ShortMessagesSetByTheClientReachTheServerForTheMember)
{
    std::list<HV::Messenger::ShortMsgInfo> phrases{{"see you in game", "F2"}};
    manager->SetShortMsg(phrases);  // before the start there is no connection: nothing is sent
    startHost();
    manager->SetShortMsg(phrases);
    HVMsgLibInterface* bridge = library->bridgeInterface();
    ASSERT_NE(bridge, nullptr);
    // The home panel asks for the list at sign-in too; the answer to ours comes after the store.
    std::list<HV::Messenger::ShortMsgInfo> stored;
    QObject::connect(bridge, &HVMsgLibInterface::signal_OnGetShortMsgList, bridge,
                     [&](bool ok, HV::Messenger::ShortMsgInfoList& list) {
                         if (ok && !list.empty())
                             stored = list;
                     });
    bridge->RequestGetShortMsgList(MessengerWorld::jid(kHost));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stored.empty(); }, 15000));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().key, "see you in game");
    EXPECT_EQ(stored.front().value, "F2");
}
