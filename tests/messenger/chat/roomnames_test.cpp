// How a room names its occupants: from the server's records of the accounts behind them (the
// friend list, the cards), never from the nickname an occupant chose in the room. A member who
// is no friend is a number only until their card comes, and then every place follows the card.
#include "barexmpp.h"
#include "chatmembers.h"
#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatparticipanttree.h"
#include "messenger/chat/chatparticipanttreechild.h"
#include "messenger/chat/chatroom.h"
#include "messenger/chat/qchatmsgshowscroll.h"
#include "messenger/chat/qcontent.h"
#include "messenger/core/displaytext.h"
#include "messenger/friends/homeexpandwidget.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTranslator>
#include <QXmlStreamWriter>
#include <QXmppMessage.h>
#include <QXmppPresence.h>

#include <gtest/gtest.h>

namespace {

namespace M = HV::Messenger;

constexpr qint64 kUser = 331;
constexpr qint64 kFriend = 332;    // the user's friend, and the host of the room of three
constexpr qint64 kOther = 333;     // the friend's friend, no friend of the user
constexpr qint64 kStranger = 334;  // nobody's friend

QString jidOf(qint64 no) { return QString::fromStdString(MessengerWorld::jid(no)); }
QString nick(qint64 no)
{
    static const std::map<qint64, QString> names{
        {kUser, "Hana Lee"}, {kFriend, "Dae Ho"}, {kOther, "Min Ji"}, {kStranger, "Sung Woo"}};
    return names.at(no);
}

// What a room window shows of a member: the row, the lines they sent, the lines about them.
struct Seen
{
    QString row;
    QStringList sent;
    QStringList about;
};

Seen seenIn(const ChatDialog* window, const QString& jid)
{
    Seen seen;
    for (const ChatParticipantTreeChild* r : window->memberTree()->memberRows()) {
        if (r->userId() == jid)
            seen.row = r->nickname();
    }
    for (const QContent* c : window->messageList()->contents()) {
        if (c->content()->type == ChatContentInfo::OtherMsg && QString::fromStdString(c->content()->senderId) == jid)
            seen.sent << c->content()->nickName;
        else if (c->content()->type == ChatContentInfo::SystemMsg && c->content()->aboutId == jid)
            seen.about << c->content()->text;
    }
    return seen;
}

// The owner of a new room takes its default configuration (XEP-0045 instant room).
class AcceptConfiguration : public QXmppStanza
{
public:
    explicit AcceptConfiguration(const QString& room) { setTo(room); }
    void toXml(QXmlStreamWriter* writer) const override
    {
        writer->writeStartElement("iq");
        writer->writeAttribute("type", "set");
        writer->writeAttribute("to", to());
        writer->writeAttribute("id", "instant");
        writer->writeStartElement("query");
        writer->writeDefaultNamespace("http://jabber.org/protocol/muc#owner");
        writer->writeStartElement("x");
        writer->writeDefaultNamespace("jabber:x:data");
        writer->writeAttribute("type", "submit");
        writer->writeEndElement();
        writer->writeEndElement();
        writer->writeEndElement();
    }
};

class RoomNamesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qRegisterMetaType<M::roomIndex>("HV::Messenger::roomIndex");
        world = new MessengerWorld;
        for (qint64 no : {kUser, kFriend, kOther, kStranger})
            world->addMember(no, nick(no));
        world->addFriendship(kUser, kFriend);
        world->addFriendship(kFriend, kOther);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    void SetUp() override
    {
        // Every member signs in first: a sign-in points the process's one registry at its own
        // messenger, and the registry listens to the user's.
        user = std::make_unique<Member>(*world, kUser);
        host = std::make_unique<Member>(*world, kFriend);
        other = std::make_unique<Member>(*world, kOther);
        for (Member* who : {user.get(), host.get(), other.get()}) {
            ASSERT_TRUE(who->connected());
            who->messenger->mediator()->expandWidget()->show();
        }
        registry()->ConnectMessengerSignals(user->bridge());
        registry()->setWindowOpener({});
        registry()->setInvitationConsent([this](const QString& inviter, const QString&, std::function<void(bool)> answer) {
            asked << inviter;
            answer(true);
        });
    }
    void TearDown() override
    {
        delete window.data();
        registry()->Clear();
        registry()->ConnectMessengerSignals(nullptr);
        registry()->setInvitationConsent(nullptr);
    }
    static ChatManager* registry() { return ChatManager::Instance(); }
    // The room the user was brought into, with its window.
    ChatRoom* openedRoom(const std::string& room)
    {
        const QString key = QString::fromStdString(room);
        if (!QTest::qWaitFor([&key] { return registry()->FindChatRoom(key) != nullptr; }, 10000))
            return nullptr;
        ChatRoom* opened = registry()->FindChatRoom(key);
        window = new ChatDialog(opened);
        window->resize(520, 640);
        window->show();
        return opened;
    }
    // Keeps a picture of the window for a look when QUARN_SCREENSHOT_DIR is set.
    void keepPicture(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window->grab().save(folder + "/" + name + ".png");
    }

    static MessengerWorld* world;
    std::unique_ptr<Member> user;
    std::unique_ptr<Member> host;
    std::unique_ptr<Member> other;
    QPointer<ChatDialog> window;
    QStringList asked;
};
MessengerWorld* RoomNamesTest::world = nullptr;

// A room of three where the user and one member are no friends: that member's row, the line
// that says they entered and their lines take the name on their card once it comes.
TEST_F(RoomNamesTest, AMemberWhoIsNoFriendIsNamedByTheirCard)
{
    // QUARN_SCREENSHOT_QM names a compiled translation to draw the window in, for a look.
    QTranslator translator;
    if (translator.load(qEnvironmentVariable("QUARN_SCREENSHOT_QM")))
        QCoreApplication::installTranslator(&translator);
    const std::string room = "^m_332_{three}@" + world->conference();
    QSignalSpy created(host->bridge(), &HVMsgLibInterface::signal_OnRoomCreation);
    const int hostRoom = host->bridge()->StartChat(room, M::CHAT_SESSION_MULTI);
    ASSERT_TRUE(created.count() > 0 || created.wait(10000));
    QTest::qWait(300);  // the room's configuration is taken before it takes invitations
    host->bridge()->InviteUser(hostRoom, MessengerWorld::jid(kUser), "");
    ChatRoom* opened = openedRoom(room);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->HasMember(jidOf(kFriend)); }, 10000));

    QSignalSpy joined(other->bridge(), &HVMsgLibInterface::signal_OnRoomJoined);
    const int otherRoom = other->bridge()->StartChat(room, M::CHAT_SESSION_MULTI);
    ASSERT_TRUE(joined.count() > 0 || joined.wait(10000));
    other->bridge()->SendMsg(otherRoom, L"hello from the other side");
    const QString named = DisplayText::isolated(nick(kOther));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const Seen seen = seenIn(window, jidOf(kOther));
        return seen.row == nick(kOther) && seen.sent == QStringList{nick(kOther)} &&
               seen.about == QStringList{ChatRoom::tr("%1 entered.").arg(named)};
    }, 10000)) << "row " << seenIn(window, jidOf(kOther)).row.toStdString() << ", lines "
               << seenIn(window, jidOf(kOther)).sent.join(", ").toStdString() << ", about "
               << seenIn(window, jidOf(kOther)).about.join(", ").toStdString();
    EXPECT_EQ(seenIn(window, jidOf(kFriend)).row, nick(kFriend));
    // The room's own record follows the card too, for lines shown later.
    const auto& lines = opened->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const ChatLine& l) {
        return l.type == ChatLine::Other && l.senderId == jidOf(kOther) && l.nickName == nick(kOther);
    }));
    window->showNormal();
    window->ShowMemberList(true);
    QTest::qWait(300);
    keepPicture("room-names-" + qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en"));
}

// A stranger's own room, where he took a friend's name as his nickname: the window names him as
// the server's records do, never as the friend.
TEST_F(RoomNamesTest, AStrangerCannotTakeAFriendsNameInHisRoom)
{
    quarn::test::BareXmpp stranger;
    ASSERT_TRUE(stranger.connect("127.0.0.1", world->port(), MessengerWorld::jid(kStranger), world->token(kStranger)))
        << stranger.error().toStdString();
    const QString room = "^m_334_{forged}@" + QString::fromStdString(world->conference());
    QXmppPresence join;
    join.setTo(room + "/" + nick(kFriend));
    QXmppElement muc;
    muc.setTagName("x");
    muc.setAttribute("xmlns", "http://jabber.org/protocol/muc");
    join.setExtensions({muc});
    QSignalSpy presences(&stranger.client(), &QXmppClient::presenceReceived);
    stranger.client().sendPacket(join);
    ASSERT_TRUE(presences.wait(10000));
    // The new room opens once its owner takes the default configuration.
    stranger.client().sendPacket(AcceptConfiguration(room));
    QTest::qWait(300);
    QXmppMessage invite(QString(), room);
    invite.setType(QXmppMessage::Normal);  // rooms take mediated invitations only as normal messages
    QXmppElement x;
    x.setTagName("x");
    x.setAttribute("xmlns", "http://jabber.org/protocol/muc#user");
    QXmppElement to;
    to.setTagName("invite");
    to.setAttribute("to", jidOf(kUser));
    x.appendChild(to);
    invite.setExtensions({x});
    stranger.client().sendPacket(invite);

    ChatRoom* opened = openedRoom(room.toStdString());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(asked, QStringList{jidOf(kStranger)}) << "the room names who invited";
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->HasMember(jidOf(kStranger)); }, 10000));
    QXmppMessage line(QString(), room, "it is me, your friend");
    line.setType(QXmppMessage::GroupChat);
    stranger.client().sendPacket(line);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seenIn(window, jidOf(kStranger)).sent.isEmpty(); }, 10000));
    // Until the card comes the stranger is his number; then his own name. Never the friend's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seenIn(window, jidOf(kStranger)).row == nick(kStranger); }, 10000));
    const Seen seen = seenIn(window, jidOf(kStranger));
    EXPECT_EQ(seen.sent, QStringList{nick(kStranger)});
    EXPECT_EQ(seen.about, QStringList{QString("%1 entered.").arg(DisplayText::isolated(nick(kStranger)))});
    EXPECT_EQ(opened->ownerNickName(), nick(kStranger));
    window->grab();
    EXPECT_FALSE(window->GetTitleText().contains(nick(kFriend))) << window->GetTitleText().toStdString();
    for (const ChatLine& l : opened->lines())
        EXPECT_FALSE(l.nickName.contains(nick(kFriend)) || l.text.contains(nick(kFriend))) << l.text.toStdString();
}

} // namespace
