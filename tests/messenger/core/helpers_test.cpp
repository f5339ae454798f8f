// The messenger's shared helper functions.
#include "messenger/core/helpers.h"
#include "messenger/core/qsoundmanager.h"
#include "messenger/core/timer.h"
#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/windowplacement.h"
#include "messengertestenv.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Helpers, CompareNameChar)
{
    const struct
    {
        char a, b;
        int result;
    } cases[] = {{'1', 'a', -1}, {'a', '1', 1}, {'b', 'A', 1}, {'a', 'A', -1}, {'A', 'a', -1}, {'x', 'x', 0}, {'2', '1', 1}};
    for (const auto& c : cases)
        EXPECT_EQ(compareNameChar(ushort(c.a), ushort(c.b)), c.result) << c.a << " vs " << c.b;
}

TEST(Helpers, JidToIdAndSplitByKeyword)
{
    EXPECT_EQ(jidToId("12345"), "12345");
    EXPECT_EQ(jidToId("12345@a@b"), "12345");
    EXPECT_EQ(jidToId("@host"), "");
    const struct
    {
        const char* text;
        const char* keyword;
        QStringList pieces;
    } cases[] = {
        {"abcXYZdef", "xyz", {"abc", "XYZ", "def"}},
        {"xyzxyz", "XYZ", {"xyz", "xyz"}},
        {"abc", "q", {"abc"}},
        {"abc", "", {}},
        {"", "a", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitByKeyword(c.text, c.keyword), c.pieces) << c.text << " / " << c.keyword;
}

TEST(Helpers, MakePathKeepsAbsolutePathsAbsolute)
{
    quarn::test::TempEnv env;
    const ResultInfo empty = makePath("");
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(empty.text.isEmpty());

    const ResultInfo made = makePath(env.root() + "/x/y/z");
    EXPECT_TRUE(made.ok);
    EXPECT_TRUE(QDir(env.root() + "/x/y/z").exists());

    env.writeFile("a/b", "a file, not a folder");
    const ResultInfo blocked = makePath(env.root() + "/a/b/c");
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(blocked.text, env.root() + "/a/b");
}

TEST(Helpers, PushToTalkKeys)
{
    const QKeyEvent shiftOne(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier);
    const KeyTextInfo shifted = keyEventToText(&shiftOne);
    EXPECT_EQ(shifted.text, QKeySequence(Qt::ShiftModifier + Qt::Key_1).toString(QKeySequence::NativeText));
    EXPECT_EQ(shifted.virtualKey, kVkLeftShift);

    const QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(keyEventToText(&ctrlA).virtualKey, kVkLeftControl);

    const QKeyEvent plainA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(keyEventToText(&plainA).text.isEmpty());

    const QKeyEvent notModifier(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_FALSE(keyEventToVirtualKey(&notModifier).valid);

    // Qt reports the pressed modifier key itself among the held ones.
    const QKeyEvent shiftWithCtrl(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
    const ShortcutInfo both = makeShortcutText(&shiftWithCtrl, Qt::ControlModifier, "Ctrl");
    EXPECT_TRUE(both.valid);
    EXPECT_EQ(both.virtualKey, kVkLeftShift);
    EXPECT_EQ(both.text, "Ctrl+" + QKeySequence(Qt::ShiftModifier).toString(QKeySequence::NativeText).remove('+'));
    EXPECT_EQ(countModifierKeys(&shiftWithCtrl), 2);
}

TEST(Helpers, CascadeStartsNearTheCentreAndStepsDown)
{
    QWidget window;
    window.resize(200, 100);
    EXPECT_EQ(cascadeWindowPosition(0, nullptr), QPoint(0, 0));
    const QRect area = QGuiApplication::screenAt(QCursor::pos()) ? QGuiApplication::screenAt(QCursor::pos())->availableGeometry()
                                                                  : QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint first((area.left() + area.right()) / 2 - 100 + 73, (area.top() + area.bottom()) / 2 - 50 + 73);
    EXPECT_EQ(cascadeWindowPosition(0, &window), first);
    EXPECT_EQ(cascadeWindowPosition(1, &window), first + QPoint(73, 73));
    EXPECT_EQ(screenOfWidget(nullptr), 0);
}

TEST(Helpers, UsageKeysFollowTheirRows)
{
    ASSERT_EQ(UsageActionTable.size(), 62u);
    for (size_t row = 0; row < UsageActionTable.size(); ++row) {
        const int expectedId = row == 28 ? 29 : row == 29 ? 28 : int(row);
        EXPECT_EQ(UsageActionTable[row].id, expectedId) << row;
    }
    EXPECT_EQ(UsageActionTable[UsageAction::ChatroomQuit].key, "chatroom.quit");
    EXPECT_EQ(UsageActionTable[14].key, "chatroom.quit");
    EXPECT_EQ(UsageActionTable[UsageAction::FriendBlockOk].key, "friend.block.ok");
    EXPECT_EQ(UsageActionTable[UsageAction::FriendBlockUnblock].key, "friend.block.unblock");
    EXPECT_EQ(UsageActionTable[57].key, "SNS.invite.google plus");
    EXPECT_EQ(UsageActionTable[61].key, "messenger.exception");
}

TEST(Helpers, SoundsByIndexFromTheProgramFolder)
{
    quarn::test::MessengerTestEnv env(false);
    hv_msg_sound::QSoundManager sounds(nullptr);
    EXPECT_EQ(sounds.play(0), env.folder() + "/data/sound/hv_messenger_rev_msg.wav");
    EXPECT_EQ(sounds.play(1), env.folder() + "/data/sound/hv_messenger_friend_online.wav");
    EXPECT_TRUE(sounds.play(2).isEmpty());
    EXPECT_TRUE(sounds.play(-1).isEmpty());
}

TEST(Timer, RefusesZeroAndKeepsOneConnection)
{
    HV::MessengerUI::Timer timer(nullptr);
    EXPECT_FALSE(timer.start(0));
    EXPECT_FALSE(timer.isActive());
    QSignalSpy ticks(&timer, &HV::MessengerUI::Timer::signal_trigger);
    ASSERT_TRUE(timer.start(1));
    ASSERT_TRUE(timer.start(1));
    ASSERT_TRUE(ticks.wait(2500));
    EXPECT_EQ(ticks.count(), 1) << "two starts, one signal per period";
    EXPECT_EQ(timer.tickCount(), 1);
    timer.stop();
    EXPECT_EQ(timer.tickCount(), 1);
    ASSERT_TRUE(timer.start(3));
    EXPECT_EQ(timer.tickCount(), 0);
    EXPECT_EQ(timer.periodSeconds(), 3);
}

TEST(Timer, PeriodsBeyondWhatAQTimerHolds)
{
    HV::MessengerUI::Timer timer(nullptr);
    const int fiftyDays = 50 * 24 * 3600;
    ASSERT_TRUE(timer.start(fiftyDays));
    EXPECT_TRUE(timer.isActive()) << "fifty days in milliseconds overflow an int";
    EXPECT_EQ(timer.periodSeconds(), fiftyDays);

    // A period waited out in steps ends once, at its end, not at the first step.
    HV::MessengerUI::Timer::setLongestStepMs(400);
    QSignalSpy ticks(&timer, &HV::MessengerUI::Timer::signal_trigger);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(timer.start(1));
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_TRUE(timer.isActive()) << "and the next period runs";
    HV::MessengerUI::Timer::setLongestStepMs(INT_MAX);
}

} // namespace
