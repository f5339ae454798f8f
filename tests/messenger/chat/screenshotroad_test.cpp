// The capture road on a plain X server without window manager or compositor, where a faded-out
// or see-through window is drawn as it is: the test program runs itself once more on a private
// Xvfb with the X11 platform, and there captures a coloured window through the overlay.
#include "messenger/chat/qscreenshot.h"
#include "messengertestenv.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// After Qt: the X11 headers define words Qt uses as names.
#include "privatedisplay.h"

using quarn::test::PrivateDisplay;

namespace {

constexpr const char* kChildVariable = "QUARN_CAPTURE_ON_X";
const QColor kSceneColour(220, 40, 40);

bool reddish(const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }

TEST(ScreenshotOnX, TheCaptureShowsWhatIsOnScreenWithoutACompositor)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the run on the private display";
    PrivateDisplay display;
    if (!display.start())
        GTEST_SKIP() << "no Xvfb here";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromLatin1(display.name()));
    env.insert(kChildVariable, "1");
    // Under the sanitizers the run on X loads the X11 platform and D-Bus, whose own blocks live
    // until exit; the leak check stays with this side, the capture is what the run shows.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", asan.isEmpty() ? QString("detect_leaks=0") : asan + ":detect_leaks=0");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScreenshotOnXChild.*"});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool finished = child.waitForFinished(120000);
    if (!finished)
        child.kill();
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(ScreenshotOnXChild, CapturesTheColouredWindowUnderTheOverlay)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by ScreenshotOnX on a private display";
    quarn::test::MessengerTestEnv test;
    QWidget scene(nullptr, Qt::FramelessWindowHint);
    QPalette palette = scene.palette();
    palette.setColor(QPalette::Window, kSceneColour);
    scene.setPalette(palette);
    scene.setAutoFillBackground(true);
    scene.setGeometry(0, 0, 320, 240);
    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return reddish(screen->grabWindow(0, 100, 100, 1, 1).toImage().pixelColor(0, 0)); },
                                10000))
        << "the window is drawn on the screen";

    QScreenShot shot;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shot));
    QTest::qWait(200);
    QTest::mousePress(&shot, Qt::LeftButton, {}, shot.mapFromGlobal(QPoint(40, 40)));
    QTest::mouseMove(&shot, shot.mapFromGlobal(QPoint(200, 160)));
    QTest::mouseRelease(&shot, Qt::LeftButton, {}, shot.mapFromGlobal(QPoint(240, 200)));
    ASSERT_EQ(shot.result(), QScreenShot::kCaptured);
    const QImage captured = shot.capturedPixmap().toImage();
    ASSERT_EQ(captured.size(), QSize(200, 160));
    for (const QPoint at : {QPoint(0, 0), QPoint(100, 80), QPoint(199, 159)})
        EXPECT_TRUE(reddish(captured.pixelColor(at))) << "at " << at.x() << "," << at.y() << ": "
                                                      << captured.pixelColor(at).name().toStdString();
}

} // namespace
