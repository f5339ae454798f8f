// The room registry's routing of room invitations, join states and voice invitations, with
// the user, a friend and a member who is no friend signed in to the messenger server.
#include "messenger/chat/chatinvitetext.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "chatmembers.h"
#include "messenger/widgets/commonmsgbox.h"

#include <QApplication>
#include <QPushButton>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

namespace M = HV::Messenger;

constexpr qint64 kUser = 311;
constexpr qint64 kFriend = 312;
constexpr qint64 kStranger = 313;
// The voice server the messenger server names, unlike any address an inviter writes.
const QString kVoiceHost = QStringLiteral("voice.quarn.test");
constexpr quint16 kVoicePort = 64738;

QString jidOf(qint64 no) { return QString::fromStdString(MessengerWorld::jid(no)); }

TEST(ChatInviteTextTest, InvitationTextsPortsAndChannels)
{
    const QString sep = ChatInviteText::separator;
    struct Parse { QString text; bool ok; QStringList parts; };
    const Parse parses[] = {
        {ChatManager::BuildInviteText("", "voice.host", "5000"), true, {"", "voice.host", "5000"}},
        {sep + "abc311_{x}" + sep + "h" + sep + "1", true, {"abc311_{x}", "h", "1"}},
        {sep + "a" + sep + "b" + sep + "c" + sep + "d", false, {sep + "a" + sep + "b" + sep + "c" + sep + "d"}},
        {"plain text", false, {"plain text"}},
        {"a" + sep + "b" + sep + "c", false, {"a" + sep + "b" + sep + "c"}},
    };
    for (const Parse& p : parses) {
        const auto [ok, parts] = ChatManager::ParseInviteText(p.text);
        EXPECT_EQ(ok, p.ok) << p.text.toStdString();
        EXPECT_EQ(parts, p.parts) << p.text.toStdString();
    }

    struct Port { const char* text; quint16 port; };
    for (const Port& p : {Port{"5000", 5000}, Port{"40000", 40000}, Port{"65535", 65535}, Port{"65536", 0},
                          Port{"0", 0}, Port{"-1", 0}, Port{"12ab", 0}, Port{"", 0}})
        EXPECT_EQ(ChatInviteText::port(p.text), p.port) << p.text;
    EXPECT_EQ(ChatInviteText::channelId("17"), 17);
    EXPECT_FALSE(ChatInviteText::channelId("seven").has_value());
    EXPECT_FALSE(ChatInviteText::channelId("").has_value());

    // The invitee named in a marker must be the user, not a jid that merely contains the name.
    struct Marker { const char* marker; bool mine; };
    for (const Marker& m : {Marker{"abc311@localhost_{x}", true}, Marker{"abc311_{x}", true}, Marker{"abc31_{x}", false},
                            Marker{"abc1_{x}", false}, Marker{"abc_{x}", false}, Marker{"ab311_{x}", false},
                            Marker{"abc311", false}})
        EXPECT_EQ(ChatInviteText::markerNames(m.marker, "311@localhost/windows"), m.mine) << m.marker;
}

class ChatRoutingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(kUser, "User");
        world->addMember(kFriend, "Friend");
        world->addMember(kStranger, "Stranger");
        world->addFriendship(kUser, kFriend);
        world->setVoiceServer(kVoiceHost, kVoicePort);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }

    void SetUp() override
    {
        user = std::make_unique<Member>(*world, kUser);
        buddy = std::make_unique<Member>(*world, kFriend);
        stranger = std::make_unique<Member>(*world, kStranger);
        for (Member* who : {user.get(), buddy.get(), stranger.get()}) {
            ASSERT_TRUE(who->connected());
            who->messenger->mediator()->expandWidget()->show();
        }
        registry()->ConnectMessengerSignals(user->bridge());
        // The registry alone: every member here shares one process, whose popup pass on a
        // member's sign-out would close the others' windows and their rooms with them.
        registry()->setWindowOpener({});
        registry()->setInvitationConsent([this](const QString& inviter, const QString&, std::function<void(bool)> answer) {
            asked << inviter;
            answer(consent);
        });
        // The voice server is the one the user's own messenger server names. Each sign-in asks
        // for it, and that answer may still be on its way or may have gone to another member's
        // bridge the registry listened to then: asked once more now that it listens to the user.
        // Every answer names the same server, so a late one undoes nothing.
        user->bridge()->RequestGetVoiceServerInfo();
        ASSERT_TRUE(QTest::qWaitFor([] {
            const auto [valid, server] = registry()->GetVoiceServerInfo();
            return valid && server.domain == kVoiceHost && server.port == kVoicePort;
        }, 10000)) << "the user's messenger server names its voice server";
        ASSERT_TRUE(QTest::qWaitFor([this] { return user->bridge()->GetFriends().count(MessengerWorld::jid(kFriend)); },
                                    10000));
    }
    void TearDown() override
    {
        registry()->Clear();
        registry()->ConnectMessengerSignals(nullptr);
        registry()->setInvitationConsent(nullptr);
    }

    static ChatManager* registry() { return ChatManager::Instance(); }

    // A room the member makes and then invites the user into with the text.
    static std::string inviteFrom(Member& host, const std::string& tag, const std::string& text, int* hostRoom = nullptr)
    {
        const std::string room = "^m_" + tag + "@" + world->conference();
        QSignalSpy created(host.bridge(), &HVMsgLibInterface::signal_OnRoomCreation);
        const int index = host.bridge()->StartChat(room, M::CHAT_SESSION_MULTI);
        EXPECT_TRUE(created.count() > 0 || created.wait(10000)) << "the room is made";
        host.bridge()->InviteUser(index, MessengerWorld::jid(kUser), text);
        if (hostRoom)
            *hostRoom = index;
        return room;
    }
    static ChatRoom* waitForRoom(const QString& key, int ms = 10000)
    {
        const bool found = QTest::qWaitFor([&key] { return registry()->FindChatRoom(key) != nullptr; }, ms);
        return found ? registry()->FindChatRoom(key) : nullptr;
    }

    static MessengerWorld* world;
    std::unique_ptr<Member> user;
    std::unique_ptr<Member> buddy;
    std::unique_ptr<Member> stranger;
    QStringList asked;
    bool consent = true;
};
MessengerWorld* ChatRoutingTest::world = nullptr;

TEST_F(ChatRoutingTest, EveryInvitationOpensItsRoomOnlyWithTheUsersConsent)
{
    int hostRoom = -1;
    consent = false;
    const std::string unasked = inviteFrom(*buddy, "312_{z}", "");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !asked.isEmpty(); }, 10000)) << "a friend is asked about like anyone";
    QTest::qWait(300);
    EXPECT_EQ(registry()->FindChatRoom(QString::fromStdString(unasked)), nullptr)
        << "declined: a friend's room stays shut";
    asked.clear();

    consent = true;
    const std::string room =
        inviteFrom(*buddy, "312_{a}", ChatManager::BuildInviteText("", "evil.example", "5000").toStdString(), &hostRoom);
    ChatRoom* opened = waitForRoom(QString::fromStdString(room));
    ASSERT_NE(opened, nullptr) << "a friend's invitation the user agrees to opens its room";
    EXPECT_EQ(asked, QStringList{jidOf(kFriend)});
    asked.clear();
    consent = false;
    EXPECT_EQ(opened->roomType(), ChatRoom::Multi);
    EXPECT_EQ(opened->voiceServer().domain, kVoiceHost) << "the voice server is never the inviter's";
    EXPECT_EQ(opened->voiceServer().port, kVoicePort);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->HasMember(jidOf(kFriend)); }, 10000)) << "the host is in the room";

    const std::string declined = inviteFrom(*stranger, "313_{b}", "");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !asked.isEmpty(); }, 10000)) << "the user is asked about a stranger";
    EXPECT_EQ(asked, QStringList{jidOf(kStranger)});
    QTest::qWait(300);
    EXPECT_EQ(registry()->FindChatRoom(QString::fromStdString(declined)), nullptr) << "declined: nothing opens";

    consent = true;
    const std::string agreed = inviteFrom(*stranger, "313_{c}", "");
    EXPECT_NE(waitForRoom(QString::fromStdString(agreed)), nullptr) << "agreed: the room opens";

    // The question the member is asked by default leaves the messenger running while it waits.
    registry()->setInvitationConsent(&ChatManager::AskTheMember);
    for (const bool yes : {false, true}) {
        const std::string asked = inviteFrom(*stranger, yes ? "313_{g}" : "313_{h}", "");
        CommonMsgBox* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&box] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<CommonMsgBox*>(w); b && b->isVisible())
                    box = b;
            return box != nullptr;
        }, 10000)) << "the member is asked";
        QSignalSpy gone(box, &QObject::destroyed);
        QTest::mouseClick(yes ? box->okButton() : box->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(gone.count() > 0 || gone.wait(5000));
        EXPECT_EQ(waitForRoom(QString::fromStdString(asked), yes ? 10000 : 500) != nullptr, yes);
    }

    // Members leaving and the user's own leaving.
    buddy->bridge()->EndChat(hostRoom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened->HasMember(jidOf(kFriend)); }, 10000));
    EXPECT_EQ(opened->lines().back().text, QString("\u2068Friend\u2069 left."))
        << "a member goes by nickname, not number, set apart from the sentence";
    QSignalSpy closed(opened, &ChatRoom::signal_OnClose);
    M::JoinState left = M::JOIN_STATE_LEFT;
    int index = opened->roomIndex();
    registry()->slot_OnUpdateJoinState(index, MessengerWorld::jid(kUser), QString::number(kUser).toStdWString(), left,
                                       M::ROOM_AFFILIATION_OWNER);
    EXPECT_EQ(closed.count(), 1) << "the user's own leaving closes the room";
}

TEST_F(ChatRoutingTest, AChatEnlargedByThePeerBecomesTheRoomOnlyWhenTheMarkerNamesTheUser)
{
    consent = true;
    ChatRoom* chat = registry()->OpenSingleChat(member(kFriend));
    ASSERT_NE(chat, nullptr);
    const std::string room = inviteFrom(*buddy, "312_{d}",
                                        ChatManager::BuildInviteText("abc311_{d}", "h", "1").toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return registry()->FindChatRoom(QString::fromStdString(room)) == chat; }, 10000))
        << "the one-to-one chat moved to the room";
    EXPECT_EQ(chat->roomType(), ChatRoom::Multi);
    EXPECT_EQ(registry()->FindChatRoom(jidOf(kFriend)), nullptr);
    EXPECT_EQ(chat->key(), QString::fromStdString(room));

    ChatRoom* second = registry()->OpenSingleChat(member(kFriend));
    ASSERT_NE(second, chat);
    const std::string other = inviteFrom(*buddy, "312_{e}",
                                         ChatManager::BuildInviteText("abc31_{e}", "h", "1").toStdString());
    ChatRoom* opened = waitForRoom(QString::fromStdString(other));
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, second) << "a marker naming another member converts nothing";
    EXPECT_EQ(registry()->FindChatRoom(jidOf(kFriend)), second);
    EXPECT_EQ(second->roomType(), ChatRoom::Single);
}

TEST_F(ChatRoutingTest, OneToOneVoiceInvitationsKeepTheFirstChannelAndTheUsersServer)
{
    const int peerRoom = buddy->bridge()->StartChat(MessengerWorld::jid(kUser), M::CHAT_SESSION_SINGLE);
    std::wstring reconnect = L"~single_reconnect!";
    buddy->bridge()->PostSysMsgForVoiceInvite(peerRoom, {MessengerWorld::jid(kUser)}, "evil.example", 1, 7,
                                              MessengerWorld::jid(kStranger), reconnect);
    ASSERT_TRUE(QTest::qWaitFor([] { return registry()->pendingVoiceInvites().size() == 1; }, 10000));
    EXPECT_EQ(registry()->FindChatRoom(jidOf(kFriend)), nullptr) << "a rejoin request opens no window";
    const auto kept = registry()->pendingVoiceInvites().begin();
    EXPECT_EQ(kept->first, MessengerWorld::jid(kFriend)) << "kept under the sender the server saw";
    EXPECT_EQ(kept->second.channelId, 7);
    EXPECT_EQ(kept->second.server.domain, kVoiceHost);

    std::wstring join = L"voice?";
    buddy->bridge()->PostSysMsgForVoiceInvite(peerRoom, {MessengerWorld::jid(kUser)}, "evil.example", 1, 9,
                                              MessengerWorld::jid(kFriend), join);
    ChatRoom* chat = waitForRoom(jidOf(kFriend));
    ASSERT_NE(chat, nullptr) << "an invitation opens the friend's chat";
    EXPECT_EQ(chat->GetVoiceButtonState(), 1);
    EXPECT_EQ(chat->voiceChannelId(), 7) << "the first invitation stays";
    EXPECT_EQ(chat->voiceServer().domain, kVoiceHost);
    EXPECT_TRUE(chat->HasMember(jidOf(kFriend)));

    // A channel id that is no number is ignored, a cancellation ends the wait even in voice.
    registry()->slot_OnSysMsgForVoiceInvite(chat->roomIndex(), MessengerWorld::jid(kFriend), "h", "1", "seven", L"x",
                                            MessengerWorld::jid(kStranger));
    EXPECT_EQ(registry()->pendingVoiceInvites().count(MessengerWorld::jid(kStranger)), 0u);
    chat->SetVoiceButtonState(2);
    buddy->bridge()->PosSysMsgForDeleteVoiceInvite(peerRoom, "", MessengerWorld::jid(kFriend));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->GetVoiceButtonState() == 0; }, 10000));
    EXPECT_TRUE(registry()->pendingVoiceInvites().empty());

    // The voice server as the user's messenger server names it: ports 1-65535.
    struct Server { const char* port; bool valid; };
    for (const Server& s : {Server{"40000", true}, Server{"65535", true}, Server{"70000", false}, Server{"0", false},
                            Server{"x", false}}) {
        registry()->slot_OnGetVoiceServerInfo(true, kVoiceHost.toStdString(), s.port);
        EXPECT_EQ(registry()->GetVoiceServerInfo().first, s.valid) << s.port;
    }
    registry()->slot_OnGetVoiceServerInfo(false, "other", "1");
    EXPECT_EQ(registry()->GetVoiceServerInfo().second.domain, kVoiceHost) << "a failed answer changes nothing";
}

} // namespace

namespace {

TEST_F(ChatRoutingTest, RoomTextsScreenshotsAndThePeerComingAndGoing)
{
    // A room text is filed under the occupant who said it; a room without window hears nothing.
    int hostRoom = -1;
    const std::string room = inviteFrom(*buddy, "312_{f}", "", &hostRoom);
    ChatRoom* group = waitForRoom(QString::fromStdString(room));
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return group->HasMember(jidOf(kFriend)); }, 10000));
    buddy->bridge()->SendMsg(hostRoom, L"to the room");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !group->lines().empty() && group->lines().back().text == "to the room"; },
                                10000));
    EXPECT_EQ(group->lines().back().senderId, jidOf(kFriend));
    EXPECT_EQ(group->lines().back().nickName, "Friend") << "a friend is named as the friend list names them";
    registry()->slot_OnMultiChatMessage(group->roomIndex(), "", QString::number(kUser).toStdWString(), L"echo");
    registry()->slot_OnMultiChatMessage(group->roomIndex(), "", L"nobody", L"ghost");
    EXPECT_EQ(group->lines().back().text, "to the room") << "the own echo and an unknown occupant are dropped";

    // Pictures from a friend open the one-to-one chat; the text of a stranger opens nothing.
    const int peerRoom = buddy->bridge()->StartChat(MessengerWorld::jid(kUser), M::CHAT_SESSION_SINGLE);
    std::vector<std::wstring> urls{L"https://files.example/a.png"};
    buddy->bridge()->PostSysMsgForScreenShot(peerRoom, MessengerWorld::jid(kFriend), "t", urls, L"look", 1);
    ChatRoom* chat = waitForRoom(jidOf(kFriend));
    ASSERT_NE(chat, nullptr) << "a friend's pictures open the chat";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chat->lines().empty(); }, 5000));
    EXPECT_EQ(chat->lines().back().images, std::vector<QString>{"https://files.example/a.png"});
    const int strangerRoom = stranger->bridge()->StartChat(MessengerWorld::jid(kUser), M::CHAT_SESSION_SINGLE);
    stranger->bridge()->SendMsg(strangerRoom, L"<b>hi</b>");
    QTest::qWait(500);
    EXPECT_EQ(registry()->FindChatRoom(jidOf(kStranger)), nullptr);

    // The peer closing the chat leaves a line; going offline narrows the input and ends the
    // voice invitation that waits.
    int closing = peerRoom;
    buddy->bridge()->ChangeChatState(closing, M::CHAT_STATE_GONE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->lines().back().text == "\u2068Friend\u2069 left."; }, 10000));
    EXPECT_FALSE(chat->HasMember(jidOf(kFriend)));
    chat->setChatState(M::CHAT_STATE_ACTIVE);
    chat->SetVoiceButtonState(1);
    buddy->messenger->End();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->inputLimit() == 200; }, 15000)) << "the friend's offline notice";
    EXPECT_TRUE(chat->lines().back().text.startsWith("\u2068Friend\u2069 are offline."));
    EXPECT_EQ(chat->GetVoiceButtonState(), 0);
}

TEST_F(ChatRoutingTest, AFriendBackOnlineIsAskedToRejoinTheVoiceChatStillRunning)
{
    ChatRoom* chat = registry()->OpenSingleChat(member(kFriend));
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->roomIndex(), -1);
    chat->setVoiceServer(registry()->GetVoiceServerInfo().second);
    chat->setVoiceChannelId(21);
    chat->setInVoiceChat(true);
    buddy->messenger->End();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->inputLimit() == 200; }, 15000)) << "the friend went offline";

    std::vector<std::pair<std::string, std::wstring>> invited;
    QObject::connect(buddy->bridge(), &HVMsgLibInterface::signal_OnSysMsgForVoiceInvite, &buddy->minParent,
                     [&invited](int, const std::string&, const std::string&, const std::string&,
                                const std::string& channel, const std::wstring& text, const std::string&) {
                         invited.emplace_back(channel, text);
                     });
    buddy->messenger->Start(MessengerWorld::jid(kFriend), world->token(kFriend), "refresh", 3599);
    ASSERT_TRUE(buddy->connected());
    ASSERT_TRUE(QTest::qWaitFor([&invited] { return !invited.empty(); }, 15000))
        << "the friend is asked back into the voice chat";
    EXPECT_EQ(invited.front().first, "21");
    EXPECT_EQ(invited.front().second, L"~single_reconnect!");
    EXPECT_EQ(chat->inputLimit(), 500);
}

} // namespace

TEST_F(ChatRoutingTest, AFriendsTextReachesItsRoomWhicheverPanelIsOnShow)
{
    // The client shows the expanded panel, the narrow one, or neither; the chats go on the same.
    struct Layout { const char* name; bool expanded; bool narrow; };
    const int peerRoom = buddy->bridge()->StartChat(MessengerWorld::jid(kUser), M::CHAT_SESSION_SINGLE);
    for (const Layout& layout : {Layout{"expanded", true, false}, Layout{"min", false, true}, Layout{"off", false, false}}) {
        registry()->Clear();
        user->messenger->mediator()->expandWidget()->setVisible(layout.expanded);
        user->messenger->mediator()->minWidget()->setVisible(layout.narrow);
        const std::wstring text = L"hello " + QString(layout.name).toStdWString();
        buddy->bridge()->SendMsg(peerRoom, text);
        ChatRoom* chat = waitForRoom(jidOf(kFriend));
        ASSERT_NE(chat, nullptr) << layout.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !chat->lines().empty() && chat->lines().back().text.toStdWString() == text; },
                                    10000))
            << layout.name;
    }
}

TEST_F(ChatRoutingTest, AStrangerHasOneQuestionOpenAtATime)
{
    std::vector<std::function<void(bool)>> open;
    registry()->setInvitationConsent([&](const QString& inviter, const QString&, std::function<void(bool)> answer) {
        asked << inviter;
        open.push_back(std::move(answer));
    });
    for (const char* tag : {"313_{q1}", "313_{q2}", "313_{q3}"})
        inviteFrom(*stranger, tag, "");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !asked.isEmpty(); }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(asked.size(), 1) << "the later invitations are not asked while the first question is open";
    open.front()(false);
    inviteFrom(*stranger, "313_{q4}", "");
    EXPECT_TRUE(QTest::qWaitFor([this] { return asked.size() == 2; }, 10000)) << "answered: the next one is asked";
    open.back()(false);
}
