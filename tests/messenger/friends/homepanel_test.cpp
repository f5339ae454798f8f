// The expanded home panel over the real server: the own profile band shows what the server
// reports and sends a presence only when the member picks one; the friend list fills below it.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/categorywidget.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/myfriendtree.h"
#include "messenger/friends/profilewidget.h"
#include "messenger/widgets/mycombobox.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QScreen>

#include <set>

#include <gtest/gtest.h>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HomeExpandWidget;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::ProfileWidget;
using quarn::test::MessengerWorld;

namespace {

TEST(ProfileWidgetTest, RowsMapToPresenceAndOnlyAPickedRowIsSent)
{
    quarn::test::WidgetKitEnv kit;
    ProfileWidget band;
    const struct
    {
        int row, state;
        const char* text;
    } rows[] = {{0, 0, "Online"}, {1, 2, "Away"}, {2, 3, "Busy"}, {3, 4, "Playing"}, {4, 5, "Offline"}};
    QSignalSpy sent(&band, &ProfileWidget::signal_PresenceChanged);
    for (const auto& r : rows) {
        EXPECT_EQ(ProfileWidget::stateOfRow(r.row), r.state);
        band.SetPresence(r.state);
        EXPECT_EQ(band.presenceText().toStdString(), r.text);
    }
    band.SetPresence(6);
    EXPECT_EQ(band.presenceText(), "Offline") << "a state without a row keeps the text";
    EXPECT_EQ(sent.count(), 0) << "what the server reports is never sent back";
    EXPECT_EQ(band.RestorePresence(), 5) << "nothing saved yet";
    ASSERT_EQ(sent.count(), 1) << "a restored presence is sent on";
    EXPECT_EQ(sent.takeFirst().at(0).toInt(), 5);
    band.SetPresence(2);
    band.SavePresence();
    band.SetPresence(0);
    EXPECT_EQ(band.RestorePresence(), 2);
    EXPECT_EQ(band.presenceState(), 2) << "and shown";
    EXPECT_EQ(band.presenceText().toStdString(), "Away");
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.takeFirst().at(0).toInt(), 2);
    band.SetPresence(0);
    emit band.presenceBox()->activated(4);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.first().at(0).toInt(), 5);
    EXPECT_EQ(band.presenceState(), 5) << "offline shows at once";
}

// The presence list opens under the box at the same place whatever row is current (a list that
// moves its current row under the pointer makes one click pick a different row each time), and
// every row reads whole, in English and in Korean.
TEST(ProfileWidgetTest, ThePresenceListOpensBelowTheBoxAndShowsEveryRowWhole)
{
    quarn::test::WidgetKitEnv kit;
    for (const QString& qm : {QString(), QStringLiteral(":/language/hvmessenger_ko.qm")}) {
        const quarn::test::ScopedTranslation language(qm);
        ASSERT_TRUE(language.loaded) << qPrintable(qm);
        ProfileWidget band;
        band.resize(240, 89);
        band.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&band));
        MyComboBox* box = band.presenceBox();
        std::set<int> tops;
        for (const int state : {0, 2, 3, 5}) {
            band.SetPresence(state);
            box->showPopup();
            QWidget* popup = box->view()->window();
            ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000));
            tops.insert(popup->geometry().top());
            EXPECT_GE(popup->geometry().top(), box->mapToGlobal(QPoint(0, box->height() - 1)).y())
                << qPrintable(qm) << " state " << state << ": below the box";
            EXPECT_LE(box->view()->sizeHintForColumn(0), box->view()->viewport()->width())
                << qPrintable(qm) << ": the widest row fits";
            // QUARN_SCREENSHOT_DIR: the open list over its band, taken from the screen, to look at.
            const QString shots = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
            if (state == 3 && !shots.isEmpty()) {
                QTest::qWait(300);
                const QRect area = band.geometry().united(popup->geometry()).adjusted(-10, -10, 10, 10);
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                    .save(shots + (qm.isEmpty() ? "/messenger-presence-en.png" : "/messenger-presence-ko.png"));
            }
            box->hidePopup();
        }
        EXPECT_EQ(tops.size(), 1u) << qPrintable(qm) << ": one place for every current row";
    }
}

TEST(HomePanelTest, ExpandedPanelShowsTheMemberAndSendsAChosenPresence)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(401, "Demo Player");
    world.addMember(402, "Rook");
    world.addMember(403, "Wren");
    world.addFriendship(401, 402);
    world.addFriendship(401, 403);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface rook{nullptr, nullptr};
    rook.Connect(world.host(), MessengerWorld::jid(402), world.token(402));
    FriendListModel rooksList(&rook);
    HVMsgLibInterface own{nullptr, nullptr};
    HomeExpandWidget panel(nullptr, &own);
    own.Connect(world.host(), MessengerWorld::jid(401), world.token(401));
    panel.resize(240, 520);

    const std::string me = MessengerWorld::jid(401);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.friendList()->hasFriendIn("FRIENDS", MessengerWorld::jid(402)); }, 15000));
    own.RequestChangeMyPresence(HV::Messenger::PRESENCE_ONLINE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.profileWidget()->presenceText() == "Online"; }, 10000))
        << panel.profileWidget()->presenceText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* c = rooksList.category("FRIENDS");
            return c && !c->rows.empty() && c->rows.front().presence == HV::Messenger::PRESENCE_ONLINE;
        },
        10000));

    // The member picks "Busy": the friend sees it.
    emit panel.profileWidget()->presenceBox()->activated(2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rooksList.category("FRIENDS")->rows.front().presence == HV::Messenger::PRESENCE_BUSY; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.profileWidget()->presenceText() == "Busy"; }, 10000));

    panel.show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    if (!folder.isEmpty())
        panel.grab().save(QDir(folder).filePath("homeexpand.png"));
}

} // namespace

namespace {

// The world the demo gives: friends in two categories, a request waiting, a blocked member.
TEST(HomePanelTest, SeededFriendsCategoriesRequestAndBlockArriveAtSignIn)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    const char* names[] = {"Demo Player", "Demo Friend", "Rook", "Wren", "Careful Player", "Sanctioned"};
    for (int i = 0; i < 6; ++i)
        world.addMember(501 + i, names[i]);
    for (qint64 other : {502, 503, 504})
        world.addFriendship(501, other);
    world.addGroups(501, 502, {"ZU_Friends_", "ZU_Favorites_"});
    world.addGroups(501, 503, {"ZU_Friends_", "Raid Team"});
    world.addGroups(501, 504, {"ZU_Friends_", "Raid Team"});
    world.addRequest(505, 501);
    world.addBlock(501, 506);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface friendSide{nullptr, nullptr};
    friendSide.Connect(world.host(), MessengerWorld::jid(502), world.token(502));
    HVMsgLibInterface own{nullptr, nullptr};
    HomeExpandWidget panel(nullptr, &own);
    std::string requester;
    QObject::connect(&own, &HVMsgLibInterface::signal_OnFriendAddRequest,
                     [&requester](const std::string& id, const std::wstring&, const std::string&) { requester = id; });
    std::list<std::string> blocked;
    QObject::connect(&own, &HVMsgLibInterface::signal_OnBlockingUserListDetail,
                     [&blocked](std::list<HV::Messenger::BlockingUserInfo>& list) {
                         for (const auto& b : list)
                             blocked.push_back(b.id);
                     });
    own.Connect(world.host(), MessengerWorld::jid(501), world.token(501));
    FriendListModel& list = *panel.friendList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.friendCount() == 3; }, 15000));
    own.RequestChangeMyPresence(HV::Messenger::PRESENCE_ONLINE);
    own.RequestBlockingListDetail();
    EXPECT_EQ(list.categoryNames(), (QStringList{"FAVORITE", "FRIENDS", "Raid Team"}));
    EXPECT_TRUE(list.hasFriendIn("FAVORITE", MessengerWorld::jid(502)));
    EXPECT_EQ(list.category("Raid Team")->rows.size(), 2u);
    EXPECT_EQ(list.category("FRIENDS")->rows.size(), 3u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requester == MessengerWorld::jid(505); }, 10000)) << requester;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !blocked.empty(); }, 10000));
    EXPECT_EQ(blocked, std::list<std::string>{"506"}) << "ids of blocked members come without the server";
    EXPECT_FALSE(list.hasFriendIn("FRIENDS", MessengerWorld::jid(506)));

    EXPECT_TRUE(QTest::qWaitFor([&] { return list.category("FAVORITE")->rows.front().presence == 0; }, 5000));
    panel.resize(240, 560);
    panel.show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    if (!folder.isEmpty())
        panel.grab().save(QDir(folder).filePath("homeexpand_seeded.png"));

    // The bar's menu toggles offline friends; its entry says what the next choice does.
    HV::MessengerUI::CategoryWidget& bar = *panel.categoryWidget();
    EXPECT_EQ(bar.menuEntries().at(3), "Show Online Friends");
    bar.choose(HV::MessengerUI::CategoryWidget::OnlineToggle);
    EXPECT_TRUE(bar.onlineOnly());
    EXPECT_EQ(bar.menuEntries().at(3), "Show All Friends");
    EXPECT_FALSE(list.hasFriendIn("Raid Team", MessengerWorld::jid(503))) << "offline friend hidden";
    EXPECT_TRUE(list.hasFriendIn("FAVORITE", MessengerWorld::jid(502)));
    bar.choose(HV::MessengerUI::CategoryWidget::OnlineToggle);
    EXPECT_FALSE(bar.onlineOnly());
    EXPECT_TRUE(list.hasFriendIn("Raid Team", MessengerWorld::jid(503)));
}

} // namespace

#include "messenger/friends/blockfrienddialog.h"
#include "messenger/friends/blockfriendtreechild.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

TEST(BlockFriendDialogTest, BlockingAFriendThenUnblockingTheTickedOnes)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(601, "Demo Player");
    world.addMember(602, "Rook");
    world.addMember(603, "Sanctioned");
    world.addFriendship(601, 602);
    world.addBlock(601, 603);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface own{nullptr, nullptr};
    FriendListModel list(&own);
    own.Connect(world.host(), MessengerWorld::jid(601), world.token(601));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.friendCount() == 1; }, 15000));
    EXPECT_FALSE(list.blockFriend(MessengerWorld::jid(603))) << "only confirmed friends";
    EXPECT_FALSE(list.blockFriend("999@localhost"));
    std::string blockedNow;
    QObject::connect(&own, &HVMsgLibInterface::signal_OnAddBlockingUser, [&](const std::string& id) { blockedNow = id; });
    ASSERT_TRUE(list.blockFriend(MessengerWorld::jid(602)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !blockedNow.empty(); }, 10000));

    HV::MessengerUI::BlockFriendDialog dialog;
    dialog.show();
    HV::MessengerUI::BlockFriendTree& rows = *dialog.list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.rowCount() == 2; }, 10000)) << rows.rowCount();
    EXPECT_TRUE(dialog.selectAllBox()->isVisible());
    EXPECT_FALSE(dialog.unblockButton()->isVisible()) << "nothing ticked yet";
    const auto nameOf = [&rows](qint64 no) {
        const auto found = rows.findChildren(MessengerWorld::jid(no));
        return found.empty() ? QString() : found.front()->nickname();
    };
    EXPECT_EQ(nameOf(602), "Rook") << "a friend blocked here goes by nickname, not number";
    const QString folder = qEnvironmentVariable("QUARN_WIDGET_SHOTS");
    if (!folder.isEmpty())
        dialog.grab().save(QDir(folder).filePath("blockfriends.png"));

    for (auto* row : rows.findChildren(MessengerWorld::jid(603)))
        qobject_cast<HV::MessengerUI::BlockFriendTreeChild*>(row)->OnSelected(true);
    EXPECT_TRUE(dialog.unblockButton()->isVisible());
    EXPECT_EQ(dialog.selectAllBox()->checkState(), Qt::Unchecked) << "one of two ticked";
    dialog.unblockButton()->click();
    EXPECT_TRUE(rows.selectedRows().empty()) << "the ticks go at once; the row waits for the server";
    EXPECT_FALSE(dialog.unblockButton()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.rowCount() == 1; }, 10000));
    EXPECT_TRUE(rows.hasChild("friend", QString::fromStdString(MessengerWorld::jid(602))));
    {
        // What is left is a plain row on the list, framed neither itself nor by an empty row
        // where the unblocked member was.
        QTest::qWait(100);
        const QImage list = rows.grab().toImage();
        const QWidget* left = rows.findChildren(MessengerWorld::jid(602)).front();
        const QRect row(left->mapTo(&rows, QPoint(0, 0)), left->size());
        EXPECT_EQ(list.pixelColor(row.left(), row.center().y()), list.pixelColor(row.left() + 3, row.center().y()))
            << "no frame around the row";
        const int below = row.bottom() + 24;
        EXPECT_EQ(list.pixelColor(row.left(), below), list.pixelColor(row.center().x(), below))
            << "no framed row below it";
        EXPECT_EQ(list.pixelColor(row.center().x(), below), list.pixelColor(row.center().x(), list.height() / 2 + 40));
        if (!folder.isEmpty())
            dialog.grab().save(QDir(folder).filePath("blockfriends-one.png"));
    }

    dialog.selectAllBox()->setCheckState(Qt::Checked);
    ASSERT_EQ(rows.selectedRows().size(), 1u);
    dialog.unblockButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.rowCount() == 0; }, 10000));
    EXPECT_FALSE(dialog.selectAllBox()->isVisible());
    dialog.grab();
    EXPECT_FALSE(dialog.list()->isVisible()) << "the empty state shows in place of the list";
    if (!folder.isEmpty())
        dialog.grab().save(QDir(folder).filePath("blockfriends-empty.png"));

    // An answer asked before the last unblocking and received after it names the member again;
    // the next answer, asked after it, is the list as it is: the row goes again.
    std::list<HV::Messenger::BlockingUserInfo> stale{{"602", "localhost", L"Rook", ""}};
    emit own.signal_OnBlockingUserListDetail(stale);
    EXPECT_EQ(rows.rowCount(), 1);
    std::list<HV::Messenger::BlockingUserInfo> current;
    emit own.signal_OnBlockingUserListDetail(current);
    EXPECT_EQ(rows.rowCount(), 0);
}

} // namespace
