// One-to-one chats, rooms and system messages between real accounts on the server.
#include "messengertestbase.h"

#include "platform/messengerlib/syspayload.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QXmppMessage.h>
#include <QXmppPresence.h>

#include <atomic>

using namespace quarn::test;
using namespace HV::Messenger;

namespace {

// What a room puts in a mediated invitation: the muc#user <x> with the <invite> naming the inviter.
QXmppElement mediatedInvite(const std::string& from)
{
    QXmppElement x;
    x.setTagName("x");
    x.setAttribute("xmlns", "http://jabber.org/protocol/muc#user");
    QXmppElement invite;
    invite.setTagName("invite");
    invite.setAttribute("from", QString::fromStdString(from));
    x.appendChild(invite);
    return x;
}

class MessengerChat : public MessengerTestBase
{
protected:
    // Sends one of our payloads the way a member's own client, or a forger, would.
    static void sendPayload(BareXmpp& from, const std::string& to, const SysPayload& payload,
                            QXmppMessage::Type type = QXmppMessage::Headline)
    {
        QXmppMessage message(QString(), QString::fromStdString(to));
        message.setType(type);
        message.setExtensions({payload.toElement()});
        from.client().sendPacket(message);
    }
    static SysPayload payload(const char* type, QMap<QString, QString> fields, QStringList items = {})
    {
        SysPayload p;
        p.type = type;
        p.fields = std::move(fields);
        p.items = std::move(items);
        return p;
    }
};

TEST_F(MessengerChat, OneToOneMessagesAndChatStates)
{
    auto alice = signIn(130);
    auto bob = signIn(131);
    const int room = alice->client().StartChat(jid(131), CHAT_SESSION_SINGLE);
    ASSERT_GE(room, 0);
    EXPECT_EQ(alice->client().StartChat(jid(131), CHAT_SESSION_SINGLE), room);
    alice->client().ChangeChatState(room, CHAT_STATE_COMPOSING);
    alice->client().SendMsg(room, L"안녕, Bob <&>");
    const std::string got = bob->waitFor("OnReceiveMessage ");
    ASSERT_FALSE(got.empty());
    const int bobRoom = std::stoi(got.substr(std::string("OnReceiveMessage ").size()));
    EXPECT_EQ(got, "OnReceiveMessage " + std::to_string(bobRoom) + " " + jid(130) + " 안녕, Bob <&>");
    EXPECT_TRUE(bob->saw("OnChatState " + std::to_string(bobRoom) + " " + jid(130) + " 2") ||
                bob->saw("OnChatState " + std::to_string(bobRoom) + " " + jid(130) + " 1"));
    EXPECT_EQ(bob->client().GetChatRoomInfo(bobRoom).roomId, jid(130));
    EXPECT_EQ(bob->client().GetChatRoomInfo(bobRoom).roomType, CHAT_SESSION_SINGLE);

    bob->client().SendMsg(bobRoom, L"hi Alice");
    EXPECT_EQ(alice->waitFor("OnReceiveMessage "), "OnReceiveMessage " + std::to_string(room) + " " + jid(131) + " hi Alice");
    const size_t from = bob->mark();
    alice->client().ChangeChatState(room, CHAT_STATE_GONE);
    EXPECT_EQ(bob->waitFor("OnChatState", 5000, from), "OnChatState " + std::to_string(bobRoom) + " " + jid(130) + " 16");
    alice->client().EndChat(room);
    EXPECT_EQ(alice->client().GetChatRoomInfo(room).index, -1);
}

TEST_F(MessengerChat, RoomNamesWithoutAServiceAreRefused)
{
    MessengerClient client;
    for (const char* name : {"", "^m_1_{x}@", "@conference.localhost", "room@conference.localhost/nick", "a@b@c"})
        EXPECT_EQ(client.StartChat(name, CHAT_SESSION_MULTI), -1) << name;
}

TEST_F(MessengerChat, RoomWithThreeMembers)
{
    auto alice = signIn(132);
    auto bob = signIn(133);
    auto carol = signIn(134);
    const std::string name = "^m_132_{0b9f}@" + world->conference();
    const int aRoom = alice->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_EQ(alice->waitFor("OnRoomCreation"), "OnRoomCreation " + std::to_string(aRoom));

    for (qint64 member : {133, 134})
        alice->client().InviteUser(aRoom, jid(member), "@#^~!old@#^~!127.0.0.1@#^~!64738");
    for (MessengerProbe* guest : {bob.get(), carol.get()}) {
        EXPECT_EQ(guest->waitFor("OnInvitationFromMultiChat"),
                  "OnInvitationFromMultiChat " + name + " " + jid(132) + " @#^~!old@#^~!127.0.0.1@#^~!64738");
        const int room = guest->client().StartChat(name, CHAT_SESSION_MULTI);
        EXPECT_EQ(guest->waitFor("OnRoomJoined"), "OnRoomJoined " + std::to_string(room));
    }
    EXPECT_FALSE(alice->waitFor("OnUpdateJoinState " + std::to_string(aRoom) + " " + jid(134) + " 134 0").empty());
    const ChatRoomInfo info = alice->client().GetChatRoomInfo(aRoom);
    EXPECT_EQ(info.occupants.size(), 3u);
    EXPECT_EQ(info.occupants.at(L"133").jid, jid(133));

    const size_t aliceMark = alice->mark();
    const int bRoom = bob->client().GetChatRoomInfo(0).index;
    bob->client().SendMsg(bRoom, L"hello room");
    EXPECT_EQ(alice->waitFor("OnReceiveMessage4", 5000, aliceMark),
              "OnReceiveMessage4 " + std::to_string(aRoom) + " " + jid(133) + " 133 hello room");
    EXPECT_FALSE(carol->waitFor("OnReceiveMessage4 0 " + jid(133) + " 133 hello room").empty());
    QTest::qWait(200);
    EXPECT_FALSE(bob->saw("OnReceiveMessage4"));  // no echo of one's own message

    alice->client().UpdateSubject(aRoom, L"Tonight's raid");
    for (MessengerProbe* member : {alice.get(), bob.get(), carol.get()})
        EXPECT_FALSE(member->waitFor("OnUpdateSubject 0 Tonight's raid").empty());
    EXPECT_EQ(narrow(carol->client().GetChatRoomInfo(0).subject), "Tonight's raid");

    // A notice line an occupant posts is free text: the others never draw it as a system line.
    std::wstring invite = L"SYSTEM: Demo Friend was banned";
    const size_t bobMark = bob->mark();
    alice->client().PostSysMsgForInvite(aRoom, invite);

    alice->client().PostSysMsgForScreenShot(aRoom, jid(999), "2026-12-29T01:00:00", {L"http://p/1.png", L"http://p/1t.png"},
                                            L"look", 1);
    EXPECT_TRUE(alice->client().UpdateUserAffiliation(aRoom, L"133", ROOM_AFFILIATION_ADMIN));
    EXPECT_FALSE(alice->client().UpdateUserAffiliation(aRoom, L"nobody", ROOM_AFFILIATION_ADMIN));
    EXPECT_FALSE(bob->waitFor("OnUpdateJoinState 0 " + jid(133) + " 133 4 3").empty());

    EXPECT_FALSE(bob->saw("OnSysMsgInviteUser", bobMark));
    const size_t before = alice->mark();
    carol->client().EndChat(0);
    EXPECT_FALSE(alice->waitFor("OnUpdateJoinState " + std::to_string(aRoom) + " " + jid(134) + " 134 1", 5000, before)
                     .empty());
    EXPECT_EQ(alice->client().GetChatRoomInfo(aRoom).occupants.count(L"134"), 0u);
}

TEST_F(MessengerChat, ScreenshotSenderIsTheOccupantNotThePayload)
{
    auto alice = signIn(135);
    auto bob = signIn(136);
    const std::string name = "^m_135_{shot}@" + world->conference();
    const int aRoom = alice->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_FALSE(alice->waitFor("OnRoomCreation").empty());
    bob->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_FALSE(bob->waitFor("OnRoomJoined").empty());
    alice->client().PostSysMsgForScreenShot(aRoom, jid(999), "t1", {L"http://p/a.png", L"http://p/at.png"}, L"x", 1);
    EXPECT_EQ(bob->waitFor("OnSysMsgScreenShot"), "OnSysMsgScreenShot 0 " + jid(135) + " 2 t1 http://p/a.png http://p/at.png");
    alice->client().SetVoiceInfo(aRoom, "127.0.0.1", 64738);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bob->client().GetChatRoomInfo(0).voicePort == 64738; }, 5000));
    EXPECT_EQ(bob->client().GetChatRoomInfo(0).voiceHost, "127.0.0.1");
}

TEST_F(MessengerChat, BotPayloadsOnlyFromTheRoomsBot)
{
    auto alice = signIn(149);
    const std::string name = "^m_149_{bot}@" + world->conference();
    alice->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_FALSE(alice->waitFor("OnRoomCreation").empty());
    const auto join = [&](BareXmpp& who, const QString& nick) {
        QXmppPresence presence;
        presence.setTo(QString::fromStdString(name) + "/" + nick);
        QXmppElement x;
        x.setTagName("x");
        x.setAttribute("xmlns", "http://jabber.org/protocol/muc");
        presence.setExtensions({x});
        who.client().sendPacket(presence);
    };
    auto mallory = bare(150);
    auto bot = bare(kBot);
    join(*mallory, "mallory");
    join(*bot, "dice");
    ASSERT_FALSE(alice->waitFor("OnUpdateJoinState 0 " + jid(kBot)).empty());
    ASSERT_FALSE(alice->waitFor("OnUpdateJoinState 0 " + jid(150)).empty());
    sendPayload(*mallory, name, payload("botcountdown", {{"countdown", "9"}}), QXmppMessage::GroupChat);
    sendPayload(*bot, name, payload("botcountdown", {{"countdown", "3"}}), QXmppMessage::GroupChat);
    EXPECT_EQ(alice->waitFor("OnSysMsgBotCountDown"), "OnSysMsgBotCountDown 0 3");
    sendPayload(*mallory, name, payload("invite", {{"text", "SYSTEM: verify your account"}}), QXmppMessage::GroupChat);
    sendPayload(*bot, name, payload("invite", {{"text", "Dice bot joined the game"}}), QXmppMessage::GroupChat);
    EXPECT_EQ(alice->waitFor("OnSysMsgInviteUser"), "OnSysMsgInviteUser 0 Dice bot joined the game");
    QTest::qWait(200);
    EXPECT_FALSE(alice->saw("OnSysMsgBotCountDown 0 9"));
    EXPECT_FALSE(alice->saw("OnSysMsgInviteUser 0 SYSTEM"));
}

TEST_F(MessengerChat, VoiceInvitationAndItsWithdrawal)
{
    auto alice = signIn(151);
    auto bob = signIn(152);
    const std::string name = "^m_151_{voice}@" + world->conference();
    const int aRoom = alice->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_FALSE(alice->waitFor("OnRoomCreation").empty());
    const int bRoom = bob->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_FALSE(bob->waitFor("OnRoomJoined").empty());
    std::wstring text = L"join voice";
    alice->client().PostSysMsgForVoiceInvite(aRoom, {jid(152)}, "127.0.0.1", 64738, 7, jid(999), text);
    EXPECT_EQ(bob->waitFor("OnSysMsgForVoiceInvite"), "OnSysMsgForVoiceInvite " + std::to_string(bRoom) + " " + name +
                                                          " 127.0.0.1 64738 7 join voice " + jid(151));
    alice->client().PosSysMsgForDeleteVoiceInvite(aRoom, "", jid(999));
    EXPECT_EQ(bob->waitFor("OnSysMsgForvoiceInviteCancel"),
              "OnSysMsgForvoiceInviteCancel " + std::to_string(bRoom) + "  " + jid(151));
    alice->client().PostSysMsgVoiceChatChangeParent(name, "^m_151_{parent}@" + world->conference());
    EXPECT_EQ(bob->waitFor("OnSysMsgForVoiceChangeParent"),
              "OnSysMsgForVoiceChangeParent " + std::to_string(bRoom) + " ^m_151_{parent}@" + world->conference());
}

TEST_F(MessengerChat, GamePresenceAndNicknameReachAFriend)
{
    auto alice = signIn(137);
    auto bob = signIn(138);
    befriend(*alice, 137, *bob, 138);

    // The platform tells Alice that she started a game; her presence then carries it.
    auto service = bare(kService);
    sendPayload(*service, jid(137), payload("gamepresence", {{"title", "Ironvigil"}, {"code", "8"}, {"status", "1"}}));
    EXPECT_EQ(alice->waitFor("OnSysMsgChangeGamePresence"), "OnSysMsgChangeGamePresence " + jid(137) + " Ironvigil 8 1");
    alice->client().RequestChangeMyPresence(PRESENCE_PLAYING);
    EXPECT_FALSE(bob->waitFor("OnFriendPresence " + jid(137) + " 4").empty());
    EXPECT_EQ(bob->waitFor("OnFriendPresenceOfGame"), "OnFriendPresenceOfGame " + jid(137) + " Ironvigil 8 1");
    const FriendInfo seen = bob->client().GetFriendData()->at(jid(137));
    EXPECT_EQ(seen.gameCode, "8");
    EXPECT_EQ(seen.presence, PRESENCE_PLAYING);

    // A nickname change comes from the member's own account, and the name from the member's
    // card on the server: the payload's own text names nobody.
    auto alicesOtherDevice = bare(137, "phone");
    const size_t from = bob->mark();
    sendPayload(*alicesOtherDevice, jid(138), payload("nickname", {{"nick", "Demo Friend"}}));
    EXPECT_EQ(bob->waitFor("OnSysMsgChangeNickName", 5000, from), "OnSysMsgChangeNickName " + jid(137) + " Member 137");
    EXPECT_EQ(narrow(bob->client().GetFriendData()->at(jid(137)).nickName), "Member 137");

}

TEST_F(MessengerChat, PeerToPeerMessagesGoAsTheSignedInAccountOnly)
{
    auto alice = signIn(139);
    auto bob = signIn(140);
    const std::string from = jid(139);
    const std::string to = jid(140);
    const std::string message = "{\"p2p\":\"offer\",\"port\":4000}";
    alice->client().PostSysMsgP2P(from.data(), from.size(), to.data(), to.size(), message.data(), message.size());
    EXPECT_EQ(bob->waitFor("OnSysMsgP2P"), "OnSysMsgP2P " + from + " " + to + " " + message);

    // The largest message the interface can carry arrives whole.
    std::string largest(65535, '\0');
    for (size_t i = 0; i < largest.size(); ++i)
        largest[i] = char(i % 251);
    alice->client().PostSysMsgP2P(from.data(), from.size(), to.data(), to.size(), largest.data(), largest.size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bob->lastP2P.size() == largest.size(); }, 5000));
    EXPECT_EQ(bob->lastP2P, largest);

    const size_t mark = bob->mark();
    const std::string forged = jid(141);
    alice->client().PostSysMsgP2P(forged.data(), forged.size(), to.data(), to.size(), message.data(), message.size());
    QTest::qWait(500);
    EXPECT_FALSE(bob->saw("OnSysMsgP2P", mark));
}

TEST_F(MessengerChat, NoticesCountOnlyFromTheServiceAndRoomPayloadsOnlyFromTheirSenders)
{
    auto alice = signIn(142);
    auto mallory = bare(143);
    auto service = bare(kService);
    const struct
    {
        const char* name;
        BareXmpp* from;
        SysPayload payload;
        std::string seen;  // empty: must not be raised
    } cases[] = {
        {"push from an ordinary member", mallory.get(), payload("push", {{"text", "forged"}}), ""},
        {"admin from an ordinary member", mallory.get(), payload("admin", {{"text", "forged"}}), ""},
        {"bot payload outside a room", mallory.get(), payload("botcountdown", {{"countdown", "3"}}), ""},
        {"game presence of the user from a member", mallory.get(),
         payload("gamepresence", {{"title", "T"}, {"code", "1"}, {"status", "1"}}),
         "OnSysMsgChangeGamePresence " + jid(143) + " T 1 1"},
        {"push from the service", service.get(), payload("push", {{"text", "{\"launcher\":1}"}}),
         "OnSysMsgPushNotice {\"launcher\":1}"},
        {"admin from the service", service.get(), payload("admin", {{"text", "maintenance"}}), "OnSysMsgAdminMessage"},
    };
    for (const auto& c : cases) {
        const size_t mark = alice->mark();
        sendPayload(*c.from, jid(142), c.payload);
        // A plain message behind each payload shows when the payload had its chance.
        QXmppMessage marker(QString(), QString::fromStdString(jid(142)), "marker");
        marker.setType(QXmppMessage::Chat);
        c.from->client().sendPacket(marker);
        ASSERT_FALSE(alice->waitFor("OnReceiveMessage", 5000, mark).empty()) << c.name;
        if (c.seen.empty()) {
            EXPECT_FALSE(alice->saw("OnSysMsg", mark)) << c.name;
        } else {
            EXPECT_TRUE(alice->saw(c.seen, mark)) << c.name;
        }
    }
}

TEST_F(MessengerChat, InvitationsOnlyFromRoomsOfTheConferenceService)
{
    auto alice = signIn(144);
    auto mallory = bare(145);
    QXmppMessage fake(QString(), QString::fromStdString(jid(144)));
    fake.setExtensions({mediatedInvite(jid(146))});
    mallory->client().sendPacket(fake);
    QXmppMessage marker(QString(), QString::fromStdString(jid(144)), "marker");
    marker.setType(QXmppMessage::Chat);
    mallory->client().sendPacket(marker);
    ASSERT_FALSE(alice->waitFor("OnReceiveMessage").empty());
    EXPECT_FALSE(alice->saw("OnInvitationFromMultiChat"));
}

// Inside a room, an occupant can send the member what looks like the room's invitation: as a
// groupchat line, or as a private message through the room. Only the room's own message to the
// member, under its bare address, is an invitation, and the inviter is whom the room names.
TEST_F(MessengerChat, OnlyTheRoomItselfInvites)
{
    auto alice = signIn(190);
    auto host = signIn(192);
    auto mallory = bare(191);
    const std::string name = "^m_190_{forged}@" + world->conference();
    const int aRoom = alice->client().StartChat(name, CHAT_SESSION_MULTI);
    ASSERT_FALSE(alice->waitFor("OnRoomCreation").empty());
    QXmppPresence join;
    join.setTo(QString::fromStdString(name) + "/191");
    QXmppElement muc;
    muc.setTagName("x");
    muc.setAttribute("xmlns", "http://jabber.org/protocol/muc");
    join.setExtensions({muc});
    mallory->client().sendPacket(join);
    ASSERT_FALSE(alice->waitFor("OnUpdateJoinState " + std::to_string(aRoom) + " " + jid(191)).empty());

    const auto forged = [&](const QString& to, QXmppMessage::Type type) {
        QXmppMessage message(QString(), to, "join us");
        message.setType(type);
        message.setExtensions({mediatedInvite(jid(193))});
        mallory->client().sendPacket(message);
    };
    const QString room = QString::fromStdString(name);
    forged(room, QXmppMessage::GroupChat);
    forged(room + "/190", QXmppMessage::Normal);
    forged(room + "/190", QXmppMessage::Chat);
    QXmppMessage marker(QString(), room, "marker");
    marker.setType(QXmppMessage::GroupChat);
    mallory->client().sendPacket(marker);
    ASSERT_FALSE(alice->waitFor("OnReceiveMessage4 " + std::to_string(aRoom) + " " + jid(191) + " 191 marker").empty());
    QTest::qWait(200);
    EXPECT_FALSE(alice->saw("OnInvitationFromMultiChat"));

    // The room's own invitation still comes, naming the member who asked it.
    const std::string other = "^m_192_{real}@" + world->conference();
    const int hRoom = host->client().StartChat(other, CHAT_SESSION_MULTI);
    ASSERT_FALSE(host->waitFor("OnRoomCreation").empty());
    host->client().InviteUser(hRoom, jid(190), "come");
    EXPECT_EQ(alice->waitFor("OnInvitationFromMultiChat"), "OnInvitationFromMultiChat " + other + " " + jid(192) + " come");
}

TEST_F(MessengerChat, MalformedPayloadsAreDroppedAndTheConversationGoesOn)
{
    auto alice = signIn(147);
    auto bob = bare(148);
    SysPayload unknown = payload("selfdestruct", {{"text", "boom"}});
    SysPayload tooMany = payload("screenshot", {{"time", "t"}});
    for (int i = 0; i < SysPayload::kMaxItems + 1; ++i)
        tooMany.items.append("http://p/x.png");
    SysPayload tooLong = payload("nickname", {{"nick", QString(SysPayload::kMaxValueLength + 1, 'x')}});
    for (const SysPayload& bad : {unknown, tooMany, tooLong})
        sendPayload(*bob, jid(147), bad);
    QXmppMessage huge(QString(), QString::fromStdString(jid(147)), QString(70000, 'y'));
    huge.setType(QXmppMessage::Chat);
    bob->client().sendPacket(huge);
    QXmppMessage marker(QString(), QString::fromStdString(jid(147)), "still here");
    marker.setType(QXmppMessage::Chat);
    bob->client().sendPacket(marker);
    EXPECT_FALSE(alice->waitFor("OnReceiveMessage").empty());
    EXPECT_EQ(alice->lines().back().substr(alice->lines().back().size() - 10), "still here");
    EXPECT_FALSE(alice->saw("OnSysMsg"));
}

// A burst made in one turn leaves as its records fill: the server routes the first messages while
// the sender's thread is still busy (here asleep, never back in its event loop), and the peer
// on a thread of its own sees them.
TEST_F(MessengerChat, ABurstLeavesBeforeTheSendersTurnEnds)
{
    auto alice = signIn(170);
    const std::string token = world->token(171);
    QThread peerThread;
    peerThread.start();
    QObject anchor;
    anchor.moveToThread(&peerThread);
    std::unique_ptr<BareXmpp> bob;
    std::atomic<int> seen{0};
    bool bobIn = false;
    QMetaObject::invokeMethod(&anchor, [&] {
        bob = std::make_unique<BareXmpp>();
        bobIn = bob->connect(world->host(), world->port(), jid(171), token);
        QObject::connect(&bob->client(), &QXmppClient::messageReceived, [&seen](const QXmppMessage& m) {
            if (!m.body().isEmpty())
                ++seen;
        });
    }, Qt::BlockingQueuedConnection);
    ASSERT_TRUE(bobIn);

    constexpr int kBurst = 400;  // about 50 KiB
    const int room = alice->client().StartChat(jid(171), CHAT_SESSION_SINGLE);
    for (int i = 0; i < kBurst; ++i)
        alice->client().SendMsg(room, L"burst " + std::to_wstring(i));
    const QDeadlineTimer first(5000);
    while (seen == 0 && !first.hasExpired())
        QThread::msleep(5);
    EXPECT_GT(seen.load(), 0);
    EXPECT_LT(seen.load(), kBurst);  // the last record waits for the turn's end
    const QDeadlineTimer rest(10000);
    while (seen < kBurst && !rest.hasExpired())
        QTest::qWait(10);
    EXPECT_EQ(seen.load(), kBurst);

    QThread* const testThread = QThread::currentThread();
    QMetaObject::invokeMethod(&anchor, [&] {
        bob.reset();
        anchor.moveToThread(testThread);
    }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    peerThread.wait();
}

} // namespace

namespace {

class MessengerOffline : public MessengerTestBase
{
};

TEST_F(MessengerOffline, MessagesWaitForAMemberWhoIsAway)
{
    {
        auto alice = signIn(153);
        alice->client().SendMsg(alice->client().StartChat(jid(154), CHAT_SESSION_SINGLE), L"see you later");
        QTest::qWait(300);
    }
    auto bob = signIn(154);
    EXPECT_EQ(bob->waitFor("OnReceiveMessage "), "OnReceiveMessage 0 " + jid(153) + " see you later");
}

} // namespace
