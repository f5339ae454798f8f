// A friend request made while the member was away, which the messenger server hands over again
// at the sign-in, is shown like one made while the member is online: a row in the notice list
// and a toast. The whole client runs, against the test platform and its messenger server.
#include "apptestbed.h"

#include "client/app/application.h"
#include "client/mainwindow/notimanager.h"
#include "testplatform/messengerfixtures.h"
#include "testplatform/prosodyserver.h"

#include "tempenv.h"

#include <QApplication>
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

    int mostToasts = 0;
    const QJsonObject careful{{"user_id", "careful"}, {"password", "careful"}, {"member_no", 1000003},
                              {"nickname", "Careful Player"}, {"country_cd", "US"}};
    std::unique_ptr<Application> app = bed.startSignedIn(QJsonArray{careful});
    ASSERT_TRUE(app);
    const bool listed = waitUntil([&] {
        mostToasts = std::max(mostToasts, toastsShown());
        return NotiManager::Instance().friendRequest(kRequester) != nullptr;
    }, 20000);
    // Whatever the order of the notice list's loading and the messenger's sign-in, the row stays.
    waitUntil([&] {
        mostToasts = std::max(mostToasts, toastsShown());
        return false;
    }, 3000);
    EXPECT_TRUE(listed) << "the waiting request has no row";
    EXPECT_NE(NotiManager::Instance().friendRequest(kRequester), nullptr) << "the row went again";
    EXPECT_GE(mostToasts, 1) << "no toast told of the waiting request";
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
