#include "client/app/qgifsplashscreen.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(QGifSplashScreen, DotsGrowWithTheAnimationFrames)
{
    const struct
    {
        int counter;
        const char* drawn;
    } cases[] = {{0, "Loading."}, {1, "Loading."}, {2, "Loading.."}, {3, "Loading.."}, {4, "Loading..."}, {5, "Loading..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        EXPECT_EQ(QGifSplashScreen::decoratedMessage("Loading", c.counter), c.drawn);
    }
}

TEST(QGifSplashScreen, MessageWiderThanTheScreenStartsLeftOfIt)
{
    EXPECT_EQ(QGifSplashScreen::messageLeft(400, 100), 147);
    EXPECT_EQ(QGifSplashScreen::messageLeft(400, 500), -53);
}

TEST(QGifSplashScreen, ShowMessageKeepsTheColourAndBlackIsTheDefault)
{
    QGifSplashScreen splash;
    EXPECT_FALSE(splash.messageColor().isValid());
    splash.showMessage("Loading", QColor("#ffffff"));
    EXPECT_EQ(splash.messageColor(), QColor("#ffffff"));
    EXPECT_EQ(splash.message(), "Loading");
    splash.showMessage("Again");
    EXPECT_EQ(splash.messageColor(), QColor(Qt::black));
    // A missing animation leaves an empty screen, not a crash.
    splash.setGif(":/no/such/splash.gif");
    EXPECT_EQ(splash.frameCounter(), 0);
}
