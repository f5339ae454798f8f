// The start loads only what the sign-in window needs: the program links neither the messenger
// nor the web engine nor the sound output nor the download engine nor the lobby SDK, and the
// application loads each one's module at its first use (the sign-in, the first provider's page,
// the first install job, the first lobby session); the windows draw without OpenGL. Each case
// runs in a process of its own (ctest), so nothing an earlier case loaded is mapped yet.
#include "apptestbed.h"

#include "client/app/application.h"
#include "client/app/openglchoice.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gameinstall/lobby/pelmarkclientthread.h"
#include "client/messengerhost/messengermanager.h"
#include "client/signin/logindialog.h"
#include "client/signin/snswebdialog.h"

#include "privatexserver.h"
#include "processmaps.h"
#include "tempenv.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using quarn::test::isMapped;

// What this test program does not link itself, so that only the application can have loaded it.
const char* const kLaterParts[] = {"libquarn_messengermodule.so", "libHVMessenger.so", "libqxmpp.so",
                                   "libprotobuf.so",             "libquarn_webpage.so", "libQt5WebKit.so",
                                   "libQt5Quick.so",             "libquarn_soundoutput.so",
                                   "libquarn_downloadengine.so", "libLibVex.so",        "libcurl.so",
                                   "libquarn_lobbysdk.so"};

TEST(ApplicationModules, TheProgramLinksNoneOfTheLaterParts)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {quarn::test::binDir() + QStringLiteral("/quarn")});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(linked.contains(QLatin1String("libQt5Widgets.so"))) << linked.toStdString();
    for (const char* part : kLaterParts)
        EXPECT_FALSE(linked.contains(QLatin1String(part))) << part;
    for (const char* part : {"libQt5Multimedia.so", "libpulse.so", "libopus.so", "libQt5WebKitWidgets.so", "libgnutls.so",
                             "libldap", "libssh2.so", "libcpp-httplib.so", "libbrotlienc.so", "libcrypto.so"})
        EXPECT_FALSE(linked.contains(QLatin1String(part))) << part;
}

TEST(ApplicationModules, TheSignInWindowComesWithoutTheLaterParts)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    ASSERT_NE(app->loginDialog(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return app->loginDialog()->isVisible(); }));
    for (const char* part : kLaterParts)
        EXPECT_FALSE(isMapped(QLatin1String(part))) << part;
}

TEST(ApplicationModules, TheMessengerComesWithTheSignIn)
{
    AppTestBed bed;
    const std::unique_ptr<Application> app = bed.startSignedIn();
    ASSERT_NE(app, nullptr);
    EXPECT_NE(Application::getMessengerManager()->messenger(), nullptr);
    EXPECT_TRUE(isMapped(QStringLiteral("libquarn_messengermodule.so")));
    EXPECT_TRUE(isMapped(QStringLiteral("libHVMessenger.so")));
    EXPECT_FALSE(isMapped(QStringLiteral("libquarn_webpage.so"))) << "no provider's page was opened";
    // The voice stack comes with the first voice use, not with the messenger.
    for (const char* part : {"libquarn_voicemodule.so", "libprotobuf.so", "libopus.so", "libquarn_mixermodule.so"})
        EXPECT_FALSE(isMapped(QLatin1String(part))) << part;
}

TEST(ApplicationModules, TheWebEngineComesWithTheFirstProvidersPage)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    EXPECT_FALSE(isMapped(QStringLiteral("libquarn_webpage.so")));
    bool shown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (SnsWebDialog* dialog = SnsWebDialog::current()) {
            shown = dialog->webView() != nullptr;
            dialog->reject();
        }
    });
    closer.start(0);
    ASSERT_TRUE(QMetaObject::invokeMethod(app->loginDialog(), "onGoogleplus"));
    EXPECT_TRUE(waitUntil([&shown] { return shown; }));
    // The page's own requests end before the run does, as the sign-in tests let them.
    EXPECT_TRUE(waitUntil([&] { return bed.requestCount("sns", "/o/oauth2/v2/auth") == 1; }));
    EXPECT_TRUE(waitUntil([] { return SnsWebDialog::current() == nullptr; }));
    closer.stop();
    EXPECT_TRUE(isMapped(QStringLiteral("libquarn_webpage.so")));
    EXPECT_TRUE(isMapped(QStringLiteral("libQt5WebKit.so.5")));
}

TEST(ApplicationModules, TheDownloadEngineComesWithTheFirstJob)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    EXPECT_FALSE(isMapped(QStringLiteral("libquarn_downloadengine.so")));
    ToviInfoManager::Instance().setGameNumber(QStringLiteral("10001"));
    EXPECT_TRUE(isMapped(QStringLiteral("libquarn_downloadengine.so")));
    EXPECT_TRUE(isMapped(QStringLiteral("libLibVex.so")));
    EXPECT_TRUE(isMapped(QStringLiteral("libcurl.so")));
    ToviInfoManager::Instance().removePatchInfo(QStringLiteral("10001"));
}

TEST(ApplicationModules, TheLobbySdkComesWithTheFirstLobbySession)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    EXPECT_FALSE(isMapped(QStringLiteral("libquarn_lobbysdk.so")));
    // A service nobody answers on: the session does not start, yet the SDK is there.
    const PelmarkClientThread session(10001, 1, "member", "127.0.0.1", "KR", QStringLiteral("127.0.0.1"), 1);
    EXPECT_TRUE(isMapped(QStringLiteral("libquarn_lobbysdk.so")));
}

// On a real display the sign-in window comes without an OpenGL integration (Mesa and its LLVM
// under GLX), and the programs the client starts do not inherit the client's choice; a choice
// the user made stays for the whole run.
struct OpenGlCase
{
    const char* name;
    const char* userChoice;  // nullptr: the user chose none
    bool mesaLoaded;
};

void PrintTo(const OpenGlCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenGlChoices : public ::testing::TestWithParam<OpenGlCase>
{
};

TEST_P(OpenGlChoices, TheSignInWindowDrawsWithoutOpenGlUnlessTheUserChoseIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the X platform's own memory reads as a leak under the sanitizers";
#endif
    const OpenGlCase& c = GetParam();
    AppTestBed bed;
    quarn::test::PrivateXServer display;
    if (!bed.useDisplay(display))
        GTEST_SKIP() << "no Xvfb here";
    if (c.userChoice)
        bed.env.setEnv("QT_XCB_GL_INTEGRATION", c.userChoice);
    else
        qunsetenv("QT_XCB_GL_INTEGRATION");
    bed.answerLocationQuestion();
    OpenGlChoice::chooseNone();
    const std::unique_ptr<Application> app = bed.start();
    ASSERT_NE(app->loginDialog(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return app->loginDialog()->isVisible(); }));
    EXPECT_EQ(isMapped(QStringLiteral("libGLX_mesa.so")), c.mesaLoaded);
    EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), c.userChoice ? QByteArray(c.userChoice) : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(ApplicationModules, OpenGlChoices,
                         ::testing::Values(OpenGlCase{"NoChoice", nullptr, false},
                                           OpenGlCase{"UserChoseGlx", "xcb_glx", true}),
                         [](const ::testing::TestParamInfo<OpenGlCase>& info) { return std::string(info.param.name); });

} // namespace
