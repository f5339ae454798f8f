// Toast placement in the available area (narrow and low areas, areas off the origin) and the
// manager's three slots.
#include "widgetkit.h"

#include "messenger/widgets/qnotify.h"
#include "messenger/widgets/qnotifymanager.h"
#include "messenger/widgets/toastplacement.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ToastPlacementTest, RowsFromTheBottomColumnsFromTheRight)
{
    struct Case
    {
        QRect area;
        int slot;
        QRect resting;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1280, 720}, 0, {1030, 653, 250, 67}, "slot 0 on the bottom row"},
        {{0, 0, 1280, 720}, 1, {1030, 586, 250, 67}, "slot 1 above it"},
        {{0, 0, 1280, 720}, 2, {1030, 519, 250, 67}, "slot 2 above that"},
        {{0, 0, 1280, 134}, 2, {780, 67, 250, 67}, "two rows: slot 2 opens the next column"},
        {{0, 0, 400, 67}, 1, {150, 0, 250, 67}, "a column off the left wraps back by whole widths"},
        {{0, 0, 200, 720}, 0, {0, 653, 250, 67}, "narrower than a toast: at the left edge"},
        {{0, 0, 0, 720}, 1, {0, 586, 250, 67}, "no width at all"},
        {{0, 0, 1280, 40}, 1, {780, -27, 250, 67}, "lower than a toast: one row, slot 1 in the next column"},
        {{0, 0, 1280, 0}, 0, {1030, -67, 250, 67}, "no height at all"},
        {{1920, 100, 1280, 720}, 0, {2950, 753, 250, 67}, "the area's origin counts"},
        {{-1280, -30, 1280, 720}, 1, {-250, 556, 250, 67}, "an area left of the primary one"},
        {{50, 0, 240, 134}, 2, {50, 67, 250, 67}, "narrow and off the origin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToastPlacement::restingRect(c.area, c.slot), c.resting) << c.why;
        EXPECT_EQ(ToastPlacement::hiddenRect(c.area, c.slot), c.resting.translated(0, 67)) << c.why;
        EXPECT_EQ(ToastPlacement::startRect(c.area, c.slot).y(), c.area.y() + c.area.height()) << c.why;
    }
}

class ToastManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { QNotifyManager::Destroy(); }
    void show(int id = -1) { QNotifyManager::Instance()->showNotify(QPixmap(), "Alice", "online", id, QPixmap(), 60000); }

    quarn::test::WidgetKitEnv env;
};

TEST_F(ToastManagerTest, AtMostThreeAndTheLowestFreeSlotFirst)
{
    QNotifyManager* toasts = QNotifyManager::Instance();
    show();
    show();
    show();
    show();
    EXPECT_EQ(toasts->shownCount(), 3) << "a fourth is dropped, not queued";
    toasts->slot_close_notify(0);
    EXPECT_EQ(toasts->shownCount(), 2);
    show();
    ASSERT_TRUE(toasts->notifyAt(0));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(toasts->notifyAt(0)->restingRect(), ToastPlacement::restingRect(area, 0));
}

TEST_F(ToastManagerTest, AClickLeavesAtOnceAndReportsItsId)
{
    QNotifyManager* toasts = QNotifyManager::Instance();
    QSignalSpy selected(toasts, &QNotifyManager::signal_select_notify);
    show(7);
    show(-1);
    QTest::mouseClick(toasts->notifyAt(1), Qt::RightButton);
    QTest::mouseClick(toasts->notifyAt(1), Qt::LeftButton);
    QTest::mouseClick(toasts->notifyAt(0), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().toInt(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(toasts->shownCount(), 0, 5000);
}

TEST_F(ToastManagerTest, ALongTitleIsElided)
{
    show();
    QNotify* toast = QNotifyManager::Instance()->notifyAt(0);
    QNotify longOne(nullptr, 1);
    longOne.startNotify(QPixmap(), "text", QString(60, 'W'), -1, QPixmap(), 10);
    EXPECT_TRUE(longOne.elidedTitle().endsWith(QChar(0x2026)));
    EXPECT_EQ(toast->elidedTitle(), "Alice");
}

} // namespace
