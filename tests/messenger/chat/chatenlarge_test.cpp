// A one-to-one chat enlarged by an invitation: the peer and the invitee both end up in the room
// the inviter made, three people in all, and the invitee sees the room and who brought them in.
#include "chatmembers.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/chat/multichatrequest.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/qnotifymanager.h"

#include <QApplication>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kInviter = 501;
constexpr qint64 kPeer = 502;
constexpr qint64 kInvitee = 503;

QString jidOf(qint64 no) { return QString::fromStdString(MessengerWorld::jid(no)); }

QString nick(qint64 no)
{
    static const std::map<qint64, QString> names{{kInviter, "Mina Park"}, {kPeer, "Jun Seo"}, {kInvitee, "Ari Kim"}};
    return names.at(no);
}

// The language of the pictures: QUARN_SCREENSHOT_QM names a compiled translation to draw the
// windows in, for as long as this lives.
struct ShotLanguage
{
    ShotLanguage()
    {
        const QString qm = qEnvironmentVariable("QUARN_SCREENSHOT_QM");
        korean = !qm.isEmpty() && translator.load(qm) && qm.endsWith("_ko.qm");
        if (!translator.isEmpty())
            QCoreApplication::installTranslator(&translator);
    }
    ~ShotLanguage() { QCoreApplication::removeTranslator(&translator); }
    ShotLanguage(const ShotLanguage&) = delete;
    ShotLanguage& operator=(const ShotLanguage&) = delete;
    // How a room's title counts n people.
    QString people(int n) const { return korean ? QString::fromUtf8(" (%1명)").arg(n) : QString(" (%1 people)").arg(n); }

    QTranslator translator;
    bool korean = false;
};

// The members in the room as the member's messaging layer sees them, the member included.
std::size_t occupantsSeenBy(const Member& m, const QString& roomId)
{
    for (int index = 0; index < 64; ++index) {
        const HV::Messenger::ChatRoomInfo info = m.bridge()->GetChatRoomInfo(index);
        if (QString::fromStdString(info.roomId) == roomId)
            return info.occupants.size();
    }
    return 0;
}

// A room of a member the registry does not serve: made on the invitation, as a window would.
struct Follower
{
    Follower(Member& m, const QString& roomId)
        : room(std::make_unique<ChatRoom>(m.bridge(), ChatRoom::Multi, ChatMemberInfo{}, roomId))
    {
        room->Start();
    }
    std::unique_ptr<ChatRoom> room;
};

class ChatEnlargeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        for (qint64 no : {kInviter, kPeer, kInvitee})
            world->addMember(no, nick(no));
        world->addFriendship(kInviter, kPeer);
        world->addFriendship(kInviter, kInvitee);
        world->addFriendship(kPeer, kInvitee);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    void SetUp() override
    {
        inviter = std::make_unique<Member>(*world, kInviter);
        peer = std::make_unique<Member>(*world, kPeer);
        invitee = std::make_unique<Member>(*world, kInvitee);
        for (Member* m : {inviter.get(), peer.get(), invitee.get()})
            ASSERT_TRUE(m->connected());
        for (const auto& [m, others] : {std::pair{inviter.get(), std::vector{kPeer, kInvitee}},
                                        std::pair{peer.get(), std::vector{kInviter, kInvitee}},
                                        std::pair{invitee.get(), std::vector{kInviter, kPeer}}})
            for (qint64 other : others)
                ASSERT_TRUE(friendKnown(*m, other));
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return inviter->bridge()->GetDiscoItems() && !inviter->bridge()->GetDiscoItems()->empty();
        }, 10000));
    }
    void TearDown() override
    {
        ChatManager::Instance()->ConnectMessengerSignals(nullptr);
        ChatManager::Instance()->setWindowOpener(nullptr);
        ChatManager::Instance()->setInvitationConsent(&ChatManager::AskTheMember);
        ChatManager::Instance()->Clear();
        QNotifyManager::Destroy();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ChatDialog*>(w))
                delete w;
    }
    static bool friendKnown(const Member& m, qint64 other)
    {
        return QTest::qWaitFor([&] {
            const HV::Messenger::FriendMap friends = m.bridge()->GetFriends();
            const auto f = friends.find(MessengerWorld::jid(other));
            return f != friends.end() && !f->second.nickName.empty() &&
                   f->second.presence != HV::Messenger::PRESENCE_OFFLINE;
        }, 10000);
    }
    // The registry serves this member, as it serves the one member of a client.
    static void routeThrough(Member& m)
    {
        getMessengerContext()->homeWidget = m.messenger->mediator()->expandWidget();
        ChatManager::Instance()->ConnectMessengerSignals(m.bridge());
        ChatDialog::InstallWindowOpener();
        // Every room invitation is put to the member, a friend's too: here the member agrees.
        ChatManager::Instance()->setInvitationConsent(
            [](const QString&, const QString&, std::function<void(bool)> answer) { answer(true); });
    }
    // The inviter's one-to-one chat with the peer, then the invitation of the invitee into it;
    // the room id comes back once the member the registry does not serve was invited.
    QString enlarge(std::unique_ptr<ChatRoom>& chat, std::unique_ptr<ChatDialog>& window, Member& waiting)
    {
        chat = std::make_unique<ChatRoom>(
            inviter->bridge(), ChatRoom::Single,
            ChatMemberInfo::fromFriend(inviter->bridge()->GetFriends().at(MessengerWorld::jid(kPeer))), QString());
        window = std::make_unique<ChatDialog>(chat.get());
        QString invitedTo;
        QObject::connect(waiting.bridge(), &HVMsgLibInterface::signal_OnInvitationFromMultiChat, &waiting.minParent,
                         [&invitedTo](const std::string& room, const std::string&, const std::string&,
                                      const std::string&) { invitedTo = QString::fromStdString(room); });
        MultiChatRequest request{MultiChatRequest::StartHere, QString(), {jidOf(kInvitee)}};
        window->ChangeToMultiChat(request);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !invitedTo.isEmpty(); }, 10000)) << "the invitation comes";
        return invitedTo;
    }

    static MessengerWorld* world;
    std::unique_ptr<Member> inviter;
    std::unique_ptr<Member> peer;
    std::unique_ptr<Member> invitee;
};
MessengerWorld* ChatEnlargeTest::world = nullptr;

// The peer is asked nothing: the chat open with the inviter grows into the room the inviter
// made of it, titled by the room's owner with everyone counted (any other invitation is still
// put to the member: ChatRoutingTest).
TEST_F(ChatEnlargeTest, ThePeerFollowsAndTheRoomHoldsThree)
{
    const ShotLanguage language;
    routeThrough(*peer);
    std::vector<QString> asked;
    ChatManager::Instance()->setInvitationConsent(
        [&asked](const QString& from, const QString&, std::function<void(bool)> answer) {
            asked.push_back(from);
            answer(false);
        });
    // The peer's side of the chat, open before the invitation.
    ChatRoom* atPeer = ChatManager::Instance()->OpenSingleChat(
        ChatMemberInfo::fromFriend(peer->bridge()->GetFriends().at(MessengerWorld::jid(kInviter))));
    ASSERT_NE(atPeer, nullptr);
    std::unique_ptr<ChatRoom> chat;
    std::unique_ptr<ChatDialog> window;
    const QString roomId = enlarge(chat, window, *invitee);
    ASSERT_FALSE(roomId.isEmpty());
    Follower follower(*invitee, roomId);

    EXPECT_TRUE(QTest::qWaitFor([&] { return occupantsSeenBy(*inviter, roomId) == 3; }, 15000))
        << "the inviter's room holds the peer and the invitee: " << occupantsSeenBy(*inviter, roomId);
    ASSERT_EQ(ChatManager::Instance()->FindChatRoom(roomId), atPeer) << "the peer's chat became the room";
    EXPECT_TRUE(asked.empty()) << "the peer had to accept an invitation to come back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return atPeer->HasMember(jidOf(kInviter)) && atPeer->HasMember(jidOf(kInvitee)); },
                                15000))
        << "the peer sees both others";
    const auto named = [&](const QString& id) {
        const auto& ms = atPeer->members();
        const auto m = std::find_if(ms.begin(), ms.end(), [&](const ChatMemberInfo& i) { return i.jid == id; });
        return m == ms.end() ? QString() : m->nickName;
    };
    EXPECT_EQ(named(jidOf(kInviter)), nick(kInviter)) << "members go by nickname";
    EXPECT_EQ(named(jidOf(kInvitee)), nick(kInvitee));
    for (const ChatLine& line : atPeer->lines())
        EXPECT_FALSE(line.text.contains(QString::number(kInvitee))) << "no member number: " << line.text.toStdString();
    ChatDialog* shown = ChatDialog::windowOf(atPeer);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown->grab();  // the title is set as the window draws it
        return shown->windowTitle() == nick(kInviter) + language.people(3);
    }, 10000)) << shown->windowTitle().toStdString();
    // QUARN_SCREENSHOT_DIR: the peer's chat grown into the room, to look at.
    const QString folder = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        shown->memberToggle()->setChecked(true);
        shown->resize(420, 560);
        QTest::qWait(200);
        EXPECT_TRUE(shown->grab().save(folder + "/chat-room-grown-" + qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en")
                                       + ".png"));
    }
}

// The inviter's own window of the enlarged chat counts everyone who came in, the inviter too,
// and is titled by a member the inviter talks to.
TEST_F(ChatEnlargeTest, TheInvitersWindowCountsEveryoneInTheRoom)
{
    routeThrough(*inviter);
    ChatRoom* atInviter = ChatManager::Instance()->OpenSingleChat(
        ChatMemberInfo::fromFriend(inviter->bridge()->GetFriends().at(MessengerWorld::jid(kPeer))));
    ASSERT_NE(atInviter, nullptr);
    ChatDialog* shown = ChatDialog::windowOf(atInviter);
    ASSERT_NE(shown, nullptr);
    std::map<qint64, QString> invitedTo;
    for (const auto& [m, no] : {std::pair{peer.get(), kPeer}, std::pair{invitee.get(), kInvitee}})
        QObject::connect(m->bridge(), &HVMsgLibInterface::signal_OnInvitationFromMultiChat, &m->minParent,
                         [&invitedTo, no = no](const std::string& room, const std::string&, const std::string&,
                                               const std::string&) { invitedTo[no] = QString::fromStdString(room); });
    MultiChatRequest request{MultiChatRequest::StartHere, QString(), {jidOf(kInvitee)}};
    shown->ChangeToMultiChat(request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return invitedTo.size() == 2; }, 10000)) << "both are invited";
    Follower peerIn(*peer, invitedTo[kPeer]);
    Follower inviteeIn(*invitee, invitedTo[kInvitee]);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown->grab();
        const QString title = shown->windowTitle();
        return title == nick(kPeer) + " (3 people)" || title == nick(kInvitee) + " (3 people)";
    }, 15000)) << shown->windowTitle().toStdString();
}

TEST_F(ChatEnlargeTest, TheInviteeSeesTheRoomAndWhoInvitedThem)
{
    const ShotLanguage language;
    routeThrough(*invitee);
    std::unique_ptr<ChatRoom> chat;
    std::unique_ptr<ChatDialog> window;
    const QString roomId = enlarge(chat, window, *peer);
    ASSERT_FALSE(roomId.isEmpty());
    Follower follower(*peer, roomId);

    ChatRoom* room = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (room = ChatManager::Instance()->FindChatRoom(roomId)) != nullptr; }, 10000));
    ChatDialog* shown = ChatDialog::windowOf(room);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isVisible() && !shown->isMinimized(); }, 5000))
        << "the invitee's window is on show";
    EXPECT_TRUE(std::any_of(room->lines().begin(), room->lines().end(), [](const ChatLine& l) {
        return l.type == ChatLine::System && l.text.contains(nick(kInviter));
    })) << "a line tells who invited";
    EXPECT_TRUE(QTest::qWaitFor([&] { return room->HasMember(jidOf(kInviter)) && room->HasMember(jidOf(kPeer)); }, 15000))
        << "both others are in the room";
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown->grab();  // the title is set as the window draws it
        return shown->windowTitle() == nick(kInviter) + language.people(3);
    }, 5000))
        << shown->windowTitle().toStdString();
    // QUARN_SCREENSHOT_DIR: the invitee's window with its members, to look at.
    const QString folder = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        shown->memberToggle()->setChecked(true);
        shown->resize(420, 560);
        QTest::qWait(200);
        const QString lang = qEnvironmentVariable("QUARN_SCREENSHOT_LANG", language.korean ? "ko" : "en");
        EXPECT_TRUE(shown->grab().save(folder + "/chat-room-invited-" + lang + ".png"));
    }
}

} // namespace
