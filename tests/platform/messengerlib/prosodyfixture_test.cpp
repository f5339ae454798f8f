// The messenger server of the tests: members sign in with the platform's tokens only.
#include "barexmpp.h"
#include "messengerprobe.h"
#include "messengerworld.h"

#include <QXmppVCardIq.h>
#include <QXmppVCardManager.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using quarn::test::BareXmpp;
using quarn::test::MessengerWorld;

namespace {

class ProsodyFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(101, "Alice", "http://img.example/a.png");
        world->addMember(102, "Bob");
        world->addFriendship(101, 102);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static MessengerWorld* world;
};
MessengerWorld* ProsodyFixture::world = nullptr;

TEST_F(ProsodyFixture, SignInTakesOnlyTheMembersOwnLiveToken)
{
    struct Case
    {
        const char* name;
        qint64 member;
        std::string token;
        bool accepted;
    };
    const std::string bobs = world->token(102);
    const std::string expired = world->token(101);
    world->expire(expired);
    const Case cases[] = {
        {"own live token", 101, world->token(101), true},
        {"another member's token", 101, bobs, false},
        {"expired token", 101, expired, false},
        {"made-up token", 101, "a.b.c", false},
        {"unknown member", 999, world->token(101), false},
    };
    for (const Case& c : cases) {
        BareXmpp client;
        EXPECT_EQ(client.connect(world->host(), world->port(), MessengerWorld::jid(c.member), c.token), c.accepted)
            << c.name << ": " << client.error().toStdString();
    }
}

TEST_F(ProsodyFixture, MembersVcardMirrorsThePlatform)
{
    BareXmpp bob;
    ASSERT_TRUE(bob.connect(world->host(), world->port(), MessengerWorld::jid(102), world->token(102)));
    BareXmpp alice;
    ASSERT_TRUE(alice.connect(world->host(), world->port(), MessengerWorld::jid(101), world->token(101)));
    auto* vcards = bob.client().findExtension<QXmppVCardManager>();
    ASSERT_NE(vcards, nullptr);
    QString nickname;
    QObject::connect(vcards, &QXmppVCardManager::vCardReceived,
                     [&nickname](const QXmppVCardIq& card) { nickname = card.nickName(); });
    QSignalSpy received(vcards, &QXmppVCardManager::vCardReceived);
    vcards->requestVCard(QString::fromStdString(MessengerWorld::jid(101)));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(nickname, "Alice");
}

} // namespace

namespace {

TEST_F(ProsodyFixture, FriendshipsGivenBeforeStartAreThereAtFirstSignIn)
{
    quarn::test::MessengerProbe alice;
    ASSERT_TRUE(alice.signIn(world->host(), world->port(), MessengerWorld::jid(101), world->token(101)));
    ASSERT_EQ(alice.waitFor("OnFriendList"), "OnFriendList 1");
    EXPECT_EQ(alice.lastFriendList[MessengerWorld::jid(102)].relation, HV::Messenger::RELATION_FRIEND);
    EXPECT_EQ(quarn::test::narrow(alice.lastFriendList[MessengerWorld::jid(102)].nickName), "Bob");
}

} // namespace
