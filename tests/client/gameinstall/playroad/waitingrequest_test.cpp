// A friend request made while the member was away, which the messenger server hands over again
// at the sign-in, is shown like one made while the member is online: a row in the notice list
// and a toast. The whole client runs, against the test platform and its messenger server.
#include "apptestbed.h"

#include "client/app/application.h"
#include "client/mainwindow/mainwindow.h"
#include "client/mainwindow/notimanager.h"
#include "client/mainwindow/notiheader.h"
#include "client/mainwindow/notiwidget.h"
#include "testplatform/messengerfixtures.h"
#include "testplatform/prosodyserver.h"

#include "tempenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QResource>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr const char* kRequester = "1000003@localhost";

int toastsShown()
{
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += widget->isVisible() && QByteArray(widget->metaObject()->className()).endsWith("QNotify") ? 1 : 0;
    return shown;
}

// QUARN_SCREENSHOT_DIR (under a display of the test's own): the screen once the toast has slid
// in, and the list's friend-request tab.
QString shotPath(const char* name)
{
    const QString folder = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
    return folder.isEmpty() ? QString()
                            : folder + "/" + name + "-" + qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en") + ".png";
}

void saveScreenOnce(bool& saved, QElapsedTimer& sinceToast)
{
    if (saved || shotPath("").isEmpty() || !toastsShown())
        return;
    if (!sinceToast.isValid())
        sinceToast.start();
    if (sinceToast.elapsed() < 600)
        return;
    saved = QGuiApplication::primaryScreen()->grabWindow(0).save(shotPath("waiting-request-toast"));
}

void saveRequestTab()
{
    auto* window = qobject_cast<MainWindow*>(Application::getMainWindow());
    if (shotPath("").isEmpty() || !window)
        return;
    emit window->signalbuttonClickedNoti();
    if (!waitUntil([window] { return window->notiWidget() && window->notiWidget()->isVisible(); }, 3000))
        return;
    // The friend-request tab is the header's right one.
    QAbstractButton* tab = nullptr;
    if (auto* header = window->notiWidget()->findChild<NotiHeader*>())
        for (QAbstractButton* button : header->group()->buttons())
            if (button->isVisible() && (!tab || button->x() > tab->x()))
                tab = button;
    if (tab)
        QTest::mouseClick(tab, Qt::LeftButton);
    QTest::qWait(500);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shotPath("waiting-request-list")));
    emit window->signalbuttonClickedNoti();  // closed again before the window goes
    QTest::qWait(200);
}

TEST(WaitingFriendRequest, ARequestFromBeforeTheSignInGetsItsRowAndItsToast)
{
    AppTestBed bed;
    bed.env.setEnv("HVZU_PROGRAM_DIR", bed.env.programDir().toLocal8Bit());
    bed.env.setEnv("HOME", bed.env.root().toLocal8Bit());
    bed.env.setEnv("QUARN_MESSENGER_PANELS", "expanded");
    const QJsonObject messenger{{"requests", QJsonArray{QJsonArray{kRequester, "1000001@localhost"}}}};
    QFile fixture(bed.fixtures.path() + "/messenger.json");
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write(QJsonDocument(messenger).toJson());
    fixture.close();
    QString error;
    const std::unique_ptr<testplatform::ProsodyServer> chat =
        testplatform::MessengerFixtures::start(*bed.platform, QString(), &error);
    ASSERT_TRUE(chat) << qPrintable(error);
    ASSERT_TRUE(QFile::copy(quarn::test::binDir() + "/resource.pak", bed.env.programDir() + "/resource.pak"));
    bed.env.writeFile("no-settings.ini", "[messenger]\nfileHosts=127.0.0.1\n");
    // The client's pictures and translations, as its main registers them.
    ASSERT_TRUE(QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc"));

    int mostToasts = 0;
    bool screenSaved = false;
    QElapsedTimer sinceToast;
    const QJsonObject careful{{"user_id", "careful"}, {"password", "careful"}, {"member_no", 1000003},
                              {"nickname", "Careful Player"}, {"country_cd", "US"}};
    std::unique_ptr<Application> app =
        bed.startSignedIn(QJsonArray{careful}, QJsonObject{{"lang", qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en")}});
    ASSERT_TRUE(app);
    const bool listed = waitUntil([&] {
        mostToasts = std::max(mostToasts, toastsShown());
        saveScreenOnce(screenSaved, sinceToast);
        return NotiManager::Instance().friendRequest(kRequester) != nullptr;
    }, 20000);
    // Whatever the order of the notice list's loading and the messenger's sign-in, the row stays.
    waitUntil([&] {
        mostToasts = std::max(mostToasts, toastsShown());
        saveScreenOnce(screenSaved, sinceToast);
        return false;
    }, 3000);
    EXPECT_TRUE(listed) << "the waiting request has no row";
    EXPECT_NE(NotiManager::Instance().friendRequest(kRequester), nullptr) << "the row went again";
    EXPECT_GE(mostToasts, 1) << "no toast told of the waiting request";
    saveRequestTab();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QResource::unregisterResource(quarn::test::binDir() + "/hvzu.rcc");
}

} // namespace
