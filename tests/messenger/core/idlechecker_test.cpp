// The idle checker over the desktop's idle time: input to any program on the display keeps the
// member active, and without an X display the client's own input still counts.
#include "messenger/core/idlechecker.h"
#include "messenger/core/inputidletime.h"
#include "messengertestenv.h"

#include "platform/os/desktopidletime.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "privatedisplay.h"

using quarn::os::DesktopIdleTime;
using quarn::test::PrivateDisplay;

namespace {

class IdleCheckerTest : public ::testing::Test
{
protected:
    // Outlives the environment, which puts DISPLAY back before the server goes.
    PrivateDisplay display;
    quarn::test::MessengerTestEnv env{false};
};

TEST_F(IdleCheckerTest, WithoutADisplayOnlyTheClientsOwnInputCounts)
{
    env.env().setEnv("DISPLAY", "");
    EXPECT_FALSE(DesktopIdleTime::milliseconds().has_value());
    const quint32 own = InputIdleTime::instance().ownIdleMilliseconds();
    EXPECT_LE(own, InputIdleTime::instance().idleMilliseconds());
}

TEST_F(IdleCheckerTest, InputToAnyProgramOnTheDesktopCounts)
{
    if (!display.start())
        GTEST_SKIP() << "no Xvfb with the screen-saver and test extensions here";
    env.env().setEnv("DISPLAY", display.name());
    ASSERT_TRUE(DesktopIdleTime::milliseconds().has_value()) << "the server answers the screen-saver question";
    ASSERT_TRUE(QTest::qWaitFor([] { return *DesktopIdleTime::milliseconds() >= 1500; }, 10000));
    // Nothing reached this program: its own idle time only grows, the desktop's drops.
    display.move(10, 20);
    ASSERT_TRUE(QTest::qWaitFor([] { return *DesktopIdleTime::milliseconds() < 1000; }, 5000));
    EXPECT_LT(InputIdleTime::instance().idleMilliseconds(), 1000u);
}

TEST_F(IdleCheckerTest, TheMemberGoesAwayAndComesBackWithDesktopInput)
{
    if (!display.start())
        GTEST_SKIP() << "no Xvfb with the screen-saver and test extensions here";
    env.env().setEnv("DISPLAY", display.name());
    // The client's own input is recent (a fresh clock), the desktop's old: the desktop decides
    // only together with it, so wait for both to pass the threshold.
    IdleChecker checker(1500);
    QSignalSpy idle(&checker, &IdleChecker::signal_OnIdle);
    QSignalSpy active(&checker, &IdleChecker::signal_OnActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle.count() == 1; }, 15000));
    EXPECT_EQ(active.count(), 0);
    display.move(30, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return active.count() == 1; }, 5000)) << "a move of the mouse is input";
    EXPECT_EQ(idle.count(), 1);
}

} // namespace
