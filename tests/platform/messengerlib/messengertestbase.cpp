#include "messengertestbase.h"

namespace quarn::test {

MessengerWorld* MessengerTestBase::world = nullptr;

void MessengerTestBase::SetUpTestSuite()
{
    if (world)
        return;
    world = new MessengerWorld;
    for (qint64 member = 100; member < 200; ++member)
        world->addMember(member, QString("Member %1").arg(member), QString("http://img.example/%1.png").arg(member));
    for (int i = 0; i < 12; ++i)
        world->addMember(400 + i, QString("Pagefinder %1").arg(i, 2, 10, QChar('0')));
    world->addMember(kService, "Service");
    world->addMember(kBot, "Dice bot");
    const QString env = world->env().writeFile(
        "env.json", R"({"fields": {"messengerService": "299@localhost", "messengerBot": "298@localhost"}})");
    world->env().setEnv("HVZU_ENV_FILE", env.toLocal8Bit());
    ASSERT_TRUE(world->start()) << world->errorString().toStdString();
}

void MessengerTestBase::TearDownTestSuite()
{
    delete world;
    world = nullptr;
}

std::unique_ptr<MessengerProbe> MessengerTestBase::signIn(qint64 member)
{
    auto probe = std::make_unique<MessengerProbe>();
    EXPECT_TRUE(probe->signIn(world->host(), world->port(), jid(member), world->token(member)))
        << "member " << member << " could not sign in";
    // The friend list and the service list follow the sign-in; most tests need both.
    EXPECT_FALSE(probe->waitFor("OnFriendList").empty());
    EXPECT_FALSE(probe->waitFor("OnDiscoItems").empty());
    return probe;
}

std::unique_ptr<BareXmpp> MessengerTestBase::bare(qint64 member, const QString& resource)
{
    auto client = std::make_unique<BareXmpp>();
    EXPECT_TRUE(client->connect(world->host(), world->port(), jid(member), world->token(member), resource));
    return client;
}

void MessengerTestBase::befriend(MessengerProbe& a, qint64 aNo, MessengerProbe& b, qint64 bNo)
{
    const size_t aMark = a.mark();
    const size_t bMark = b.mark();
    a.client().RequestAddFriend(jid(bNo), L"hello");
    ASSERT_FALSE(b.waitFor("OnFriendAddRequest " + jid(aNo), 5000, bMark).empty());
    b.client().ResponseAddFriend(true, jid(aNo));
    ASSERT_FALSE(a.waitFor("OnFriendAdded " + jid(bNo), 5000, aMark).empty());
    ASSERT_FALSE(b.waitFor("OnFriendAdded " + jid(aNo), 5000, bMark).empty());
}

} // namespace quarn::test
