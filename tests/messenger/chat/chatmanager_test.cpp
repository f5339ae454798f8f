// The room registry and the room behind a chat window, with two members signed in to the
// messenger server.
#include "chatmembers.h"
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatroom.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/homeexpandwidget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

class ChatRegistryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(201, "Member 201");
        world->addMember(202, "Member 202");
        world->addFriendship(201, 202);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    void TearDown() override { ChatManager::Instance()->Clear(); }
    static MessengerWorld* world;
};
MessengerWorld* ChatRegistryTest::world = nullptr;

TEST_F(ChatRegistryTest, OneToOneTextGoesOverTheServerAndASendWithoutRoomIsRefused)
{
    Member a(*world, 201);
    Member b(*world, 202);
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());
    // The rooms at B are made by hand: the registry, which each sign-in connects to its member,
    // serves A here and opens none of its own for the text B receives.
    ChatManager::Instance()->ConnectMessengerSignals(a.bridge());

    ChatRoom room(a.bridge(), ChatRoom::Single, member(202), QString());
    // Before the session opens nothing may look sent.
    EXPECT_FALSE(room.Send("too early"));
    ASSERT_EQ(room.lines().size(), 1u);
    EXPECT_EQ(room.lines()[0].type, ChatLine::System);
    EXPECT_FALSE(room.Send("   "));
    EXPECT_EQ(room.lines().size(), 1u);

    ASSERT_TRUE(room.Start());
    std::vector<std::pair<std::string, std::wstring>> received;
    QObject::connect(b.bridge(),
                     qOverload<HV::Messenger::roomIndex, const std::string&, const std::wstring&>(
                         &HVMsgLibInterface::signal_OnReceiveMessage),
                     &b.minParent, [&received](HV::Messenger::roomIndex, const std::string& id, const std::wstring& text) {
                         received.emplace_back(id, text);
                     });
    const QString text = QString::fromUtf8(u8"hi <Blob1> <b>ü</b>");
    ASSERT_TRUE(room.Send(text));
    EXPECT_EQ(room.lines().back().type, ChatLine::Mine);
    ASSERT_TRUE(QTest::qWaitFor([&received] { return !received.empty(); }, 10000));
    EXPECT_EQ(received[0].first, MessengerWorld::jid(201));
    EXPECT_EQ(QString::fromStdWString(received[0].second), text);

    ChatRoom* other = new ChatRoom(b.bridge(), ChatRoom::Single, member(201), QString(), &b.minParent);
    ASSERT_TRUE(ChatManager::Instance()->Register(other));
    other->ReceiveMessage(member(201), received[0].second);
    EXPECT_EQ(other->lines().back().nickName, "Member 201");
    EXPECT_TRUE(ChatManager::Instance()->IsChattingWith(MessengerWorld::jid(201)));
    other->Close();
    EXPECT_EQ(other->roomIndex(), -1);
    EXPECT_FALSE(ChatManager::Instance()->IsChattingWith(MessengerWorld::jid(201)));
    room.Close();
}

TEST_F(ChatRegistryTest, AFriendsMessageOpensItsRoomOnceAndAStrangersIsNotShown)
{
    Member a(*world, 201);
    Member b(*world, 202);
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());
    ChatManager* m = ChatManager::Instance();
    for (Member* who : {&a, &b})
        who->messenger->mediator()->expandWidget()->show();
    m->ConnectMessengerSignals(b.bridge());
    ASSERT_TRUE(QTest::qWaitFor([&b] { return b.bridge()->GetFriends().count(MessengerWorld::jid(201)) > 0; }, 10000));

    ChatRoom room(a.bridge(), ChatRoom::Single, member(202), QString());
    ASSERT_TRUE(room.Start());
    const QString jidA = QString::fromStdString(MessengerWorld::jid(201));
    for (const char* text : {"one", "two"})
        ASSERT_TRUE(room.Send(text));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->FindChatRoom(jidA) && m->FindChatRoom(jidA)->lines().size() == 2; }, 10000));
    ChatRoom* opened = m->FindChatRoom(jidA);
    EXPECT_EQ(m->roomCount(), 1);
    EXPECT_NE(opened->roomIndex(), -1);
    EXPECT_TRUE(opened->HasMember(jidA));
    EXPECT_EQ(opened->lines()[1].text, "two");

    // A stranger's text opens nothing.
    m->slot_OnSingleChatMessage(0, "999@localhost", L"<script>x</script>");
    EXPECT_EQ(m->FindChatRoom("999@localhost"), nullptr);
    EXPECT_EQ(m->OpenSingleChat({}), nullptr);

    QSignalSpy gone(opened, &QObject::destroyed);
    opened->Close();
    EXPECT_TRUE(gone.wait(5000));
    EXPECT_EQ(m->roomCount(), 0);
    room.Close();
    m->ConnectMessengerSignals(nullptr);
}

TEST_F(ChatRegistryTest, ARoomKeepsItsNewestLinesOnly)
{
    ChatRoom room(nullptr, ChatRoom::Multi, {}, "r@conference.localhost");
    QList<int> added;
    QObject::connect(&room, &ChatRoom::signal_LineAdded, [&](int index) { added.append(index); });
    for (int i = 0; i < 2000; ++i)
        room.AddSystemLine(QString("line %1").arg(i));
    ASSERT_EQ(room.lines().size(), ChatRoom::kMaxLines);
    EXPECT_EQ(room.lines().front().text, QString("line %1").arg(2000 - int(ChatRoom::kMaxLines)));
    EXPECT_EQ(room.lines().back().text, "line 1999");
    EXPECT_EQ(added.last(), int(ChatRoom::kMaxLines) - 1) << "the signal names the new line where it now is";
}

TEST_F(ChatRegistryTest, ANameInARoomsLineCannotTurnTheLineAround)
{
    ChatRoom room(nullptr, ChatRoom::Multi, {}, "r@conference.localhost");
    room.ShowMemberLeft(QString("Demo") + QChar(0x202E) + " Friend");
    EXPECT_EQ(room.lines().back().text, QString(QChar(0x2068)) + "Demo Friend" + QChar(0x2069) + " left.");
}

TEST_F(ChatRegistryTest, RoomsByKeyAndTheVoiceRoomGoesWithItsRoomWhateverItsKey)
{
    ChatManager* m = ChatManager::Instance();
    ChatRoom one(nullptr, ChatRoom::Single, member(1), QString());
    ChatRoom same(nullptr, ChatRoom::Single, member(1), QString());
    ChatRoom multi(nullptr, ChatRoom::Multi, {}, "room-1@conference.localhost");
    ASSERT_TRUE(m->Register(&one));
    EXPECT_FALSE(m->Register(&same));  // one room per key
    ASSERT_TRUE(m->Register(&multi));
    EXPECT_EQ(m->FindChatRoom(member(1).jid), &one);
    ASSERT_TRUE(multi.AddMember(member(7)));
    EXPECT_TRUE(m->IsChattingWith(MessengerWorld::jid(7)));

    // A one-to-one room become multi-user moves to its room id and still clears the voice room.
    m->setVoiceRoom(&one);
    m->ReplaceRoomKey(member(1).jid, "room-2@conference.localhost");
    EXPECT_EQ(m->FindChatRoom("room-2@conference.localhost"), &one);
    m->ReplaceRoomKey("room-2@conference.localhost", "room-1@conference.localhost");  // taken: stays
    EXPECT_EQ(m->FindChatRoom("room-2@conference.localhost"), &one);
    multi.Close();
    EXPECT_EQ(m->voiceRoom(), &one);
    one.Close();
    EXPECT_EQ(m->voiceRoom(), nullptr);
    EXPECT_EQ(m->roomCount(), 0);

    // After Clear the registry has forgotten the room, yet its close still ends its voice.
    ChatRoom forgotten(nullptr, ChatRoom::Single, member(2), QString());
    ASSERT_TRUE(m->Register(&forgotten));
    m->setVoiceRoom(&forgotten);
    m->Clear();
    ChatRoom again(nullptr, ChatRoom::Single, member(2), QString());
    ASSERT_TRUE(m->Register(&again));
    forgotten.Close();
    EXPECT_EQ(m->voiceRoom(), nullptr);
    EXPECT_EQ(m->FindChatRoom(member(2).jid), &again);
}

TEST(ChatRoomMembersTest, RoomsHoldAtMostFortyNinePeople)
{
    struct Case { int listed; int added; bool accepted; };
    const Case cases[] = {{47, 1, true}, {48, 1, false}, {47, 2, false}, {40, 9, false}, {40, 8, true}, {0, 60, false}};
    for (const Case& c : cases) {
        ChatRoom room(nullptr, ChatRoom::Multi, {}, "r@conference.localhost");
        ChatMembers list;
        for (int i = 0; i < c.listed; ++i)
            list.push_back(member(1000 + i));
        ASSERT_TRUE(c.listed == 0 || room.AddMembers(list));
        ChatMembers more;
        for (int i = 0; i < c.added; ++i)
            more.push_back(member(2000 + i));
        EXPECT_EQ(room.AddMembers(more), c.accepted) << c.listed << "+" << c.added;
        EXPECT_EQ(int(room.members().size()), c.listed + (c.accepted ? c.added : 0));
    }
    ChatRoom room(nullptr, ChatRoom::Multi, {}, "r@conference.localhost");
    room.AddMembers({{"b@x", "Bea", {}}, {"a@x", "Al", {}}, {"a@x", "Al", {}}});
    ASSERT_EQ(room.members().size(), 2u);
    EXPECT_EQ(room.members().front().jid, "a@x");
    room.RemoveMember("a@x");
    EXPECT_FALSE(room.HasMember("a@x"));
}

} // namespace
