// Choosing friends for a room against the real server: two friends with one nickname are two
// choices, and both receive the room's invitation.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendchooser.h"
#include "friendsworld.h"
#include "messengerworld.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendChooser;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

TEST(FriendChooserTest, TwoFriendsWithOneNicknameAreBothInvited)
{
    MessengerWorld world;
    world.addMember(801, "Host");
    world.addMember(802, "Twin");
    world.addMember(803, "Twin");
    world.addMember(804, "Stranger");
    world.addFriendship(801, 802);
    world.addFriendship(801, 803);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    std::vector<std::unique_ptr<HVMsgLibInterface>> twins;
    std::vector<std::string> invited;
    for (qint64 member : {802, 803}) {
        twins.push_back(std::make_unique<HVMsgLibInterface>(nullptr, nullptr));
        const std::string id = MessengerWorld::jid(member);
        QObject::connect(twins.back().get(), &HVMsgLibInterface::signal_OnInvitationFromMultiChat,
                         [&invited, id](const std::string&, const std::string&, const std::string&, const std::string&) {
                             invited.push_back(id);
                         });
        twins.back()->Connect(world.host(), id, world.token(member));
    }
    HVMsgLibInterface host{nullptr, nullptr};
    host.Connect(world.host(), MessengerWorld::jid(801), world.token(801));
    FriendChooser chooser(&host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser.candidates().size() == 2; }, 15000))
        << "both twins online";
    // Their nicknames come with their cards, a moment after their presence.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser.candidates("twin").size() == 2; }, 10000));
    for (const auto& c : chooser.candidates("twin"))
        EXPECT_TRUE(chooser.choose(c.id));
    EXPECT_FALSE(chooser.choose(MessengerWorld::jid(802))) << "once";
    EXPECT_FALSE(chooser.choose(MessengerWorld::jid(804))) << "not a friend";
    ASSERT_EQ(chooser.GetSelectedUserList().size(), 2u);
    FriendChooser excluding(&host, {MessengerWorld::jid(802)});
    EXPECT_EQ(excluding.candidates().size(), 1u);
    EXPECT_FALSE(excluding.choose(MessengerWorld::jid(802))) << "already in the room";

    ASSERT_TRUE(QTest::qWaitFor([&] { return host.GetDiscoItems() != nullptr; }, 10000));
    QSignalSpy created(&host, &HVMsgLibInterface::signal_OnRoomCreation);
    const int room = host.StartChat(host.GetMakeMultiRoomName(), HV::Messenger::CHAT_SESSION_MULTI);
    ASSERT_GE(room, 0);
    ASSERT_TRUE(created.wait(10000));
    for (const std::string& id : chooser.GetSelectedUserList())
        host.InviteUser(room, id, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return invited.size() == 2; }, 10000));
    std::sort(invited.begin(), invited.end());
    EXPECT_EQ(invited, (std::vector<std::string>{MessengerWorld::jid(802), MessengerWorld::jid(803)}));
}

} // namespace
