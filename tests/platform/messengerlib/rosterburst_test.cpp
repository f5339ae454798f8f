// A roster of more friends than the client reads cards of at once, one of them signed in: the
// list comes whole and named, and what was learnt while it was read is in it.
#include "barexmpp.h"
#include "messengerprobe.h"
#include "messengerworld.h"

#include "platform/messengerlib/rosterarea.h"

#include <QXmppPresence.h>

#include <gtest/gtest.h>

#include <algorithm>

using quarn::test::BareXmpp;
using quarn::test::MessengerProbe;
using quarn::test::MessengerWorld;

namespace {

constexpr qint64 kMe = 300;
constexpr qint64 kFirst = 301;
constexpr int kFriends = 4 * HV::Messenger::RosterArea::kCardsInFlight;

QString friendName(int i) { return QString("Burst Friend %1").arg(i, 2, 10, QChar('0')); }

TEST(RosterBurst, TheListComesNamedWithThePresencesLearntWhileItsCardsWereRead)
{
    MessengerWorld world;
    world.addMember(kMe, "Burst Member");
    for (int i = 0; i < kFriends; ++i) {
        world.addMember(kFirst + i, friendName(i));
        world.addFriendship(kMe, kFirst + i);
    }
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    BareXmpp online;
    ASSERT_TRUE(online.connect(world.host(), world.port(), MessengerWorld::jid(kFirst), world.token(kFirst)));
    QXmppPresence away;
    away.setAvailableStatusType(QXmppPresence::Away);
    online.client().setClientPresence(away);

    MessengerProbe me;
    ASSERT_TRUE(me.signIn(world.host(), world.port(), MessengerWorld::jid(kMe), world.token(kMe)));
    ASSERT_EQ(me.waitFor("OnFriendList", 30000), "OnFriendList " + std::to_string(kFriends));
    // Every card was read, however many were asked for at once.
    for (int i = 0; i < kFriends; ++i) {
        const auto found = me.lastFriendList.find(MessengerWorld::jid(kFirst + i));
        ASSERT_NE(found, me.lastFriendList.end()) << i;
        EXPECT_EQ(QString::fromStdWString(found->second.nickName), friendName(i));
    }
    // The friend signed in is in the list as he is; the caller heard of no friend before it.
    EXPECT_EQ(me.lastFriendList.at(MessengerWorld::jid(kFirst)).presence, HV::Messenger::PRESENCE_AWAY);
    const auto& lines = me.lines();
    const auto list = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("OnFriendList", 0) == 0; });
    EXPECT_TRUE(std::none_of(lines.begin(), list, [](const std::string& l) {
        return l.rfind("OnFriendPresence", 0) == 0;
    })) << "a presence was reported before the friend list";

    // After the list every change is reported as it comes.
    const size_t from = me.mark();
    online.client().setClientPresence(QXmppPresence(QXmppPresence::Available));
    EXPECT_EQ(me.waitFor("OnFriendPresence " + MessengerWorld::jid(kFirst), 5000, from),
              "OnFriendPresence " + MessengerWorld::jid(kFirst) + " 0");
    EXPECT_TRUE(me.allOnOwnThread());
}

} // namespace
