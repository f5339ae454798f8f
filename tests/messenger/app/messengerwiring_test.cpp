// The wiring the facade installs: a lower folder's question reaches the upper folder that answers.
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/chat/friendpicker.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhome.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/invitechatpicker.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/widgets/friendtree.h"
#include "messengertestenv.h"

#include <QWidget>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMessenger;

namespace {

TEST(MessengerWiring, TheFacadeGivesChatWindowsTheFriendListsInvitation)
{
    quarn::test::MessengerTestEnv env;
    FriendPicker::install(nullptr);
    HVMessenger messenger;
    EXPECT_NE(dynamic_cast<HV::MessengerUI::InviteChatPicker*>(FriendPicker::installed()), nullptr);
}

TEST(MessengerWiring, TheExpandedPanelIsTheHomeOfTheWindows)
{
    quarn::test::MessengerTestEnv env;
    HVMessenger messenger;
    QWidget minParent;
    QWidget expandParent;
    messenger.SetParentWidget(&minParent, &expandParent);
    HV::MessengerUI::HomeExpandWidget* panel = messenger.mediator()->expandWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(messengerHomeWindow(), panel);
    EXPECT_EQ(getMessengerContext()->mediator, messenger.mediator());
    panel->shortMsgList = {{"Ctrl+2", "brb"}};
    ASSERT_NE(getMessengerContext()->homeWidget, nullptr);
    ASSERT_EQ(getMessengerContext()->homeWidget->shortMessages().size(), 1u);
    EXPECT_EQ(getMessengerContext()->homeWidget->shortMessages().front().key, "Ctrl+2");
    messenger.End();
    EXPECT_EQ(messengerHomeWindow(), nullptr) << "no panel, no home";
}

TEST(MessengerWiring, OnlyTheFriendListCarriesFriendsToChats)
{
    quarn::test::MessengerTestEnv env;
    FriendTree plain;
    EXPECT_FALSE(plain.carriesFriendsToChats());
    HV::MessengerUI::HVMsgLibInterface bridge{nullptr, nullptr};
    HV::MessengerUI::FriendListModel model(&bridge);
    HV::MessengerUI::MyFriendTree friends(&model);
    EXPECT_TRUE(friends.carriesFriendsToChats());
}

} // namespace
