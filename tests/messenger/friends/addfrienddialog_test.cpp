// The add-friend dialog against the real servers: the game tab lists the other owners of the
// user's game less friends, marks a request already waiting, and sends one from a row; the
// member tab searches, and each tab keeps its keys to itself.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/addfrienddialog.h"
#include "messenger/friends/addrecommendtree.h"
#include "messenger/friends/blockfrienddialog.h"
#include "messenger/friends/friendrecommandwidget.h"
#include "messenger/friends/gametabdlg.h"
#include "messenger/friends/invitechat.h"
#include "messenger/friends/recommandfriendtree.h"
#include "messenger/friends/membersearch.h"
#include "messenger/friends/membertabdlg.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/loadingwidget.h"
#include "messenger/widgets/qgamelistcombo.h"
#include "messenger/widgets/qresizepushbutton.h"
#include "messenger/widgets/qsearchlineedit.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include "testplatform/fixtures.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

class AddFriendDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.addMember(1101, "Adder");
        world.addMember(1102, "Party Pal");  // owns the game
        world.addMember(1103, "Old Friend");  // owns it, a friend already
        world.addMember(1104, "Asked Once");  // owns it, our request waits
        world.addMember(1105, "No Game");
        world.addFriendship(1101, 1103);
        world.addRequest(1101, 1104);
        ASSERT_TRUE(world.start()) << world.errorString().toStdString();
        QFile games(world.platform().fixtures().dir() + "/games.json");
        ASSERT_TRUE(games.open(QIODevice::WriteOnly));
        games.write(R"({"games": [{"game_no": 9001, "game_name": "Cloudmere"}, {"game_no": 9002, "game_name": "Nine"}]})");
        games.close();
        world.platform().fixtures().setState(
            "purchases", QJsonObject{{"1101", QJsonArray{9001, 9002}}, {"1102", QJsonArray{9001}},
                                     {"1103", QJsonArray{9001}}, {"1104", QJsonArray{9001}}});
        quarn::test::pointClientsAndWebAt(world);
        pal = std::make_unique<HVMsgLibInterface>(nullptr, nullptr);
        pal->Connect(world.host(), MessengerWorld::jid(1102), world.token(1102));
        // Made last, so the dialogs find it in the messenger context.
        own = std::make_unique<HVMsgLibInterface>(nullptr, nullptr);
        own->Connect(world.host(), MessengerWorld::jid(1101), world.token(1101));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto& friends = *own->GetFriendData();
                const auto asked = friends.find(MessengerWorld::jid(1104));
                return own->GetFriends().count(MessengerWorld::jid(1103)) && asked != friends.end() &&
                       asked->second.relation == HV::Messenger::RELATION_REQUEST_SENT;
            },
            15000));
    }

    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    std::unique_ptr<HVMsgLibInterface> pal;
    std::unique_ptr<HVMsgLibInterface> own;
};

// The popups' close buttons show their small cross at its own size in the middle of the button,
// not stretched over it (an oversized cross against the corner).
TEST(PopupCloseButtons, TheCrossShowsAtItsOwnSize)
{
    quarn::test::WidgetKitEnv kit;
    const QSize cross = QPixmap(getBtnImagePath() + "btn_popup_close_nor.png").size();
    ASSERT_FALSE(cross.isEmpty());
    AddFriendDialog addFriend;
    HV::MessengerUI::InviteChat invite(nullptr, "INVITE CHAT", {});
    HV::MessengerUI::BlockFriendDialog blocked;
    const std::pair<const char*, QDialog*> dialogs[] = {{"add friend", &addFriend}, {"invite", &invite}, {"blocked", &blocked}};
    for (const auto& [what, dialog] : dialogs) {
        dialog->show();
        QApplication::processEvents();
        QPushButton* close = what == std::string("add friend") ? addFriend.closeButton()
                             : what == std::string("invite")   ? invite.closeButton()
                                                               : blocked.closeButton();
        ASSERT_NE(close, nullptr) << what;
        const QRect drawn = quarn::test::drawnArea(*close);
        EXPECT_LE(drawn.width(), cross.width() + 1) << what;
        EXPECT_LE(drawn.height(), cross.height() + 1) << what;
        EXPECT_TRUE(close->rect().contains(drawn)) << what;
        EXPECT_TRUE(close->parentWidget()->rect().contains(close->geometry())) << what << ": inside the body";
    }
}

TEST_F(AddFriendDialogTest, GameTabRecommendsOtherOwnersAndSendsARequest)
{
    AddFriendDialog dialog;
    dialog.show();
    HV::MessengerUI::AddRecommendTree* list = dialog.gamePage()->list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 2; }, 15000))
        << "the first game's owners come without a click";
    EXPECT_EQ(dialog.gamePage()->gameCombo()->currentText(), "Cloudmere");
    EXPECT_EQ(list->row(MessengerWorld::jid(1103)), nullptr) << "a friend already";
    EXPECT_EQ(list->row(MessengerWorld::jid(1101)), nullptr) << "never the user";
    auto* asked = list->row(MessengerWorld::jid(1104));
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(asked->isRequestButtonVisible()) << "shows REQUEST";
    auto* palRow = list->row(MessengerWorld::jid(1102));
    ASSERT_NE(palRow, nullptr);
    ASSERT_TRUE(palRow->isRequestButtonVisible());
    quarn::test::saveShot(dialog, "addfriend_game");

    std::vector<std::pair<std::string, std::wstring>> arrived;
    QObject::connect(pal.get(), &HVMsgLibInterface::signal_OnFriendAddRequest,
                     [&arrived](const std::string& id, const std::wstring& greeting, const std::string&) {
                         arrived.emplace_back(id, greeting);
                     });
    quarn::test::answerNextMessageBox(false);
    palRow->requestButton()->click();
    EXPECT_TRUE(palRow->isRequestButtonVisible()) << "cancelled: nothing sent";
    quarn::test::answerNextMessageBox(true);
    palRow->requestButton()->click();
    EXPECT_FALSE(palRow->isRequestButtonVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.empty(); }, 10000));
    EXPECT_EQ(arrived.front().first, MessengerWorld::jid(1101));
    QTest::qWait(300);
    EXPECT_EQ(arrived.size(), 1u) << "the cancelled click sent nothing";

    dialog.gamePage()->gameCombo()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 0; }, 10000)) << "nobody else owns the second";
}

TEST_F(AddFriendDialogTest, TabsSwitchPagesAndKeysStayOnThePage)
{
    AddFriendDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.gameTabButton()->isEnabled());
    dialog.memberTabButton()->click();
    EXPECT_TRUE(dialog.gamePage()->isHidden());
    EXPECT_FALSE(dialog.memberPage()->isHidden());
    EXPECT_FALSE(dialog.memberTabButton()->isEnabled());

    MemberTabDlg* page = dialog.memberPage();
    page->searchBox()->setText("Asked");
    QTest::keyClick(page->searchBox(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->search().results().empty(); }, 10000));
    EXPECT_TRUE(dialog.isVisible()) << "Return searched and closed nothing";
    ASSERT_NE(page->list()->row(MessengerWorld::jid(1104)), nullptr);
    EXPECT_FALSE(page->list()->row(MessengerWorld::jid(1104))->isRequestButtonVisible()) << "a waiting request";
    quarn::test::saveShot(dialog, "addfriend_members");

    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape on a page stays on the page";
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << "Escape on the dialog closes it";
}

TEST_F(AddFriendDialogTest, RecommendationsPaneListsOwnersAndOpensWhenCollapsed)
{
    HV::MessengerUI::FriendRecommandWidget pane;
    pane.resize(240, 300);
    pane.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.recommendCount() == 2; }, 15000));
    EXPECT_TRUE(pane.loading()->isHidden());
    const auto asked = pane.recommendTree()->findChildren(MessengerWorld::jid(1104));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(static_cast<HV::MessengerUI::RecommandFriendTreeChild*>(asked.front())->isPending());
    EXPECT_TRUE(pane.recommendTree()->findChildren(MessengerWorld::jid(1103)).empty()) << "a friend already";
    quarn::test::saveShot(pane, "recommend");

    QSignalSpy opened(&pane, &HV::MessengerUI::FriendRecommandWidget::signal_ChangeMode);
    QTest::mouseClick(&pane, Qt::LeftButton);
    EXPECT_EQ(opened.count(), 0) << "the open pane asks nothing";
    pane.setCollapsed(true);
    pane.resize(240, 44);
    QTest::mouseClick(pane.moreButton(), Qt::LeftButton);
    EXPECT_EQ(opened.count(), 1);
    quarn::test::saveShot(pane, "recommend_collapsed");
}

} // namespace
