// The start loads only what the sign-in window needs: the program links neither the messenger
// nor the web engine nor the sound output, and the application loads each one's module at its
// first use (the sign-in, the first provider's page). Each case runs in a process of its own
// (ctest), so nothing an earlier case loaded is mapped yet.
#include "apptestbed.h"

#include "client/app/application.h"
#include "client/messengerhost/messengermanager.h"
#include "client/signin/logindialog.h"
#include "client/signin/snswebdialog.h"

#include "tempenv.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Whether a file of that name is mapped into this process.
bool mapped(const QString& fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(QLatin1Char('/') + fileName);
}

// What this test program does not link itself, so that only the application can have loaded it.
const char* const kLaterParts[] = {"libquarn_messengermodule.so", "libHVMessenger.so", "libqxmpp.so",
                                   "libprotobuf.so",             "libquarn_webpage.so", "libQt5WebKit.so",
                                   "libQt5Quick.so",             "libquarn_soundoutput.so"};

TEST(ApplicationModules, TheProgramLinksNoneOfTheLaterParts)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {quarn::test::binDir() + QStringLiteral("/quarn")});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(linked.contains(QLatin1String("libQt5Widgets.so"))) << linked.toStdString();
    for (const char* part : kLaterParts)
        EXPECT_FALSE(linked.contains(QLatin1String(part))) << part;
    for (const char* part : {"libQt5Multimedia.so", "libpulse.so", "libopus.so", "libQt5WebKitWidgets.so"})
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
        EXPECT_FALSE(mapped(QLatin1String(part))) << part;
}

TEST(ApplicationModules, TheMessengerComesWithTheSignIn)
{
    AppTestBed bed;
    const std::unique_ptr<Application> app = bed.startSignedIn();
    ASSERT_NE(app, nullptr);
    EXPECT_NE(Application::getMessengerManager()->messenger(), nullptr);
    EXPECT_TRUE(mapped(QStringLiteral("libquarn_messengermodule.so")));
    EXPECT_TRUE(mapped(QStringLiteral("libHVMessenger.so")));
    EXPECT_FALSE(mapped(QStringLiteral("libquarn_webpage.so"))) << "no provider's page was opened";
    // The voice stack comes with the first voice use, not with the messenger.
    for (const char* part : {"libquarn_voicemodule.so", "libprotobuf.so", "libopus.so", "libquarn_mixermodule.so"})
        EXPECT_FALSE(mapped(QLatin1String(part))) << part;
}

TEST(ApplicationModules, TheWebEngineComesWithTheFirstProvidersPage)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    const std::unique_ptr<Application> app = bed.start();
    EXPECT_FALSE(mapped(QStringLiteral("libquarn_webpage.so")));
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
    EXPECT_TRUE(mapped(QStringLiteral("libquarn_webpage.so")));
    EXPECT_TRUE(mapped(QStringLiteral("libQt5WebKit.so.5")));
}

} // namespace
