// The choose-friends dialog and its chips: confirmed friends online, chips kept by member id,
// so two friends who share a nickname are both chosen and both invited into the room.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/invitechat.h"
#include "messenger/friends/invitechattree.h"
#include "messenger/friends/inviteuserbutton.h"
#include "messenger/friends/qscrollareainviteuser.h"
#include "messenger/widgets/popupmanager.h"
#include "messenger/widgets/qsearchlineedit.h"
#include "messenger/friends/addfrienddialog.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::InviteChat;
using HV::MessengerUI::InviteUserButton;
using HV::MessengerUI::QScrollAreaInviteUser;
using quarn::test::MessengerWorld;

namespace {

TEST(InviteChipsTest, ChipsAreKeptByMemberIdInTheOrderChosen)
{
    quarn::test::WidgetKitEnv kit;
    QScrollAreaInviteUser area;
    area.resize(308, 60);
    InviteUserButton* first = area.addUser(L"Twin", "1@x");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(area.addUser(L"Twin", "2@x"), nullptr) << "same nickname, another member";
    EXPECT_EQ(area.addUser(L"Other name", "1@x"), nullptr) << "one chip a member";
    EXPECT_NE(area.addUser(L"Three", "3@x"), nullptr);
    area.removeUser("2@x");
    EXPECT_EQ(area.memberIds(), (std::list<std::string>{"1@x", "3@x"}));
    area.removeUser("9@x");
    EXPECT_EQ(area.count(), 2);

    std::vector<std::string> clicked;
    QObject::connect(first, &InviteUserButton::signal_clicked, [&clicked](const std::string& id) { clicked.push_back(id); });
    first->click();
    EXPECT_EQ(clicked, std::vector<std::string>{"1@x"});

    area.slot_DelAll();
    EXPECT_EQ(area.count(), 0);
    EXPECT_EQ(area.addUser(L"Again", "1@x")->index(), 3) << "indices are never reused";
    area.slot_DelUser(42);
    EXPECT_EQ(area.count(), 1);
}

TEST(InviteChipsTest, ChipsWrapIntoRowsOfTheAreasWidth)
{
    quarn::test::WidgetKitEnv kit;
    QScrollAreaInviteUser area;
    area.resize(308, 60);
    std::vector<InviteUserButton*> chips;
    for (const wchar_t* nick : {L"A", L"Rook", L"Wren", L"Seeker Two", L"Another Friend", L"Kim", L"Longer Nickname"})
        chips.push_back(area.addUser(nick, std::to_string(chips.size()) + "@x"));
    EXPECT_EQ(chips[0]->geometry(), QRect(21, 8, 40, 19)) << "a narrow chip takes a 40 pixel slot";
    int rows = 1;
    for (size_t i = 1; i < chips.size(); ++i) {
        const QRect before = chips[i - 1]->geometry();
        const QRect now = chips[i]->geometry();
        EXPECT_LE(now.right() + 1, 267) << "inside the right limit";
        if (now.y() == before.y()) {
            EXPECT_EQ(now.x(), before.right() + 1 + 8) << "8 pixels after the slot before";
        } else {
            EXPECT_EQ(now.topLeft(), QPoint(21, before.y() + 27)) << "a new row, 27 pixels down";
            EXPECT_GT(before.right() + 1 + 8 + now.width(), 267) << "wrapped only when it would not fit";
            ++rows;
        }
    }
    EXPECT_GE(rows, 2);
}

// How each dialog ends, without a server: the registry of popups closes them with 0.
TEST(FriendDialogsTest, EndByTheirButtonsOrByThePopupRegistry)
{
    quarn::test::WidgetKitEnv kit;
    {
        auto chooser = std::make_shared<InviteChat>(nullptr, "INVITE CHAT", std::list<std::string>{});
        EXPECT_EQ(chooser->onlineCount(), 0) << "no bridge, no friends";
        EXPECT_TRUE(PopUpManager::Instance()->contains(chooser.get()));
        QTimer::singleShot(0, [] { PopUpManager::Instance()->closeAllPopUps(); });
        EXPECT_EQ(chooser->exec(), 0);
        QTimer::singleShot(0, chooser.get(), [chooser] { chooser->cancelButton()->click(); });
        EXPECT_EQ(chooser->exec(), 0);
    }
    EXPECT_EQ(PopUpManager::Instance()->count(), 0) << "gone with the dialog";
    AddFriendDialog adder;
    QTimer::singleShot(0, &adder, [&adder] { adder.closeButton()->click(); });
    EXPECT_EQ(adder.exec(), 1);
    QTimer::singleShot(0, [] { PopUpManager::Instance()->closeAllPopUps(); });
    EXPECT_EQ(adder.exec(), 0);
}

TEST(InviteChatTest, TwoFriendsWithOneNicknameAreBothInvited)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(801, "Host");
    world.addMember(802, "Twin");
    world.addMember(803, "Twin");
    world.addMember(804, "Sleeper");  // a friend, never online
    world.addMember(805, "Stranger");  // online, no friend
    world.addMember(806, "Loner");  // has no friend at all
    for (qint64 member : {802, 803, 804})
        world.addFriendship(801, member);
    world.addRequest(801, 805);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    std::vector<std::unique_ptr<HVMsgLibInterface>> others;
    std::vector<std::string> invited;
    for (qint64 member : {802, 803, 805}) {
        others.push_back(std::make_unique<HVMsgLibInterface>(nullptr, nullptr));
        const std::string id = MessengerWorld::jid(member);
        QObject::connect(others.back().get(), &HVMsgLibInterface::signal_OnInvitationFromMultiChat,
                         [&invited, id](const std::string&, const std::string&, const std::string&, const std::string&) {
                             invited.push_back(id);
                         });
        others.back()->Connect(world.host(), id, world.token(member));
    }
    auto host = std::make_unique<HVMsgLibInterface>(nullptr, nullptr);  // the context's bridge
    host->Connect(world.host(), MessengerWorld::jid(801), world.token(801));
    // Both twins online with their cards (the nickname comes a moment after the presence).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            int twins = 0;
            for (const auto& [id, info] : host->GetFriends())
                twins += info.nickName == L"Twin" && info.presence != HV::Messenger::PRESENCE_OFFLINE;
            return twins == 2;
        },
        15000));

    auto dialog = std::make_shared<InviteChat>(nullptr, InviteChat::tr("CREATING CHAT"), std::list<std::string>{});
    dialog->show();
    EXPECT_EQ(dialog->confirmButton()->text(), "MAKE");
    EXPECT_EQ(dialog->onlineCount(), 2) << "the sleeper is offline, the stranger no friend";
    for (qint64 member : {803, 802})
        QTest::mouseClick(dialog->friendList()->row(MessengerWorld::jid(member)), Qt::LeftButton);
    EXPECT_EQ(dialog->GetSelectedUserList(), (std::list<std::string>{MessengerWorld::jid(803), MessengerWorld::jid(802)}))
        << "two chips for one nickname, in the order chosen";
    EXPECT_TRUE(dialog->selectAllBox()->isChecked()) << "every row ticked";
    quarn::test::saveShot(*dialog, "invitechat");

    // A chip's click takes exactly its member out, whatever the other chip shows.
    dialog->chipArea()->chips().begin()->second->click();
    EXPECT_EQ(dialog->GetSelectedUserList(), (std::list<std::string>{MessengerWorld::jid(802)}));
    EXPECT_FALSE(dialog->friendList()->row(MessengerWorld::jid(803))->isSelected());
    QTest::mouseClick(dialog->friendList()->row(MessengerWorld::jid(803)), Qt::LeftButton);

    // A search starts from nothing chosen; letter case counts; clearing goes back.
    dialog->searchBox()->setText("twin");
    dialog->slot_SearchReturnPressed();
    EXPECT_TRUE(dialog->GetSelectedUserList().empty());
    EXPECT_EQ(dialog->searchCount(), 0);
    quarn::test::saveShot(*dialog, "invitechat_none");
    dialog->searchBox()->setText("Tw");
    dialog->slot_SearchReturnPressed();
    EXPECT_EQ(dialog->searchCount(), 2);
    dialog->slot_clickSelectAll(Qt::Checked);
    EXPECT_EQ(dialog->GetSelectedUserList().size(), 2u);
    dialog->slot_SearchClickClear();
    EXPECT_TRUE(dialog->GetSelectedUserList().empty());
    for (qint64 member : {802, 803})
        QTest::mouseClick(dialog->friendList()->row(MessengerWorld::jid(member)), Qt::LeftButton);

    QTimer::singleShot(0, dialog.get(), [dialog] { dialog->confirmButton()->click(); });
    ASSERT_EQ(dialog->exec(), 1);
    const std::list<std::string> chosen = dialog->GetSelectedUserList();

    ASSERT_TRUE(QTest::qWaitFor([&] { return host->GetDiscoItems() != nullptr; }, 10000));
    QSignalSpy created(host.get(), &HVMsgLibInterface::signal_OnRoomCreation);
    const int room = host->StartChat(host->GetMakeMultiRoomName(), HV::Messenger::CHAT_SESSION_MULTI);
    ASSERT_GE(room, 0);
    ASSERT_TRUE(created.wait(10000));
    for (const std::string& id : chosen)
        host->InviteUser(room, id, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return invited.size() == 2; }, 10000));
    std::sort(invited.begin(), invited.end());
    EXPECT_EQ(invited, (std::vector<std::string>{MessengerWorld::jid(802), MessengerWorld::jid(803)}));

    // From a room: its members are never offered; an empty choice is refused with a box.
    InviteChat fromRoom(nullptr, "INVITE CHAT", {MessengerWorld::jid(802)});
    EXPECT_EQ(fromRoom.confirmButton()->text(), "OK");
    EXPECT_EQ(fromRoom.onlineCount(), 1);
    EXPECT_EQ(fromRoom.friendList()->row(MessengerWorld::jid(802)), nullptr);
    fromRoom.show();
    quarn::test::answerNextMessageBox(true);
    fromRoom.confirmButton()->click();
    EXPECT_TRUE(fromRoom.isVisible()) << "nobody chosen: the dialog stays";

    // A member without any friend sees the empty state.
    host.reset();
    HVMsgLibInterface loner{nullptr, nullptr};
    QSignalSpy connected(&loner, &HVMsgLibInterface::signal_OnConnect);
    loner.Connect(world.host(), MessengerWorld::jid(806), world.token(806));
    ASSERT_TRUE(connected.wait(15000));
    InviteChat empty(nullptr, InviteChat::tr("CREATING CHAT"), {});
    EXPECT_EQ(empty.onlineCount(), -1);
    EXPECT_TRUE(empty.friendList()->isHidden());
    quarn::test::saveShot(empty, "invitechat_nofriend");
}

} // namespace
