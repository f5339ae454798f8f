// Takes the demo's screenshots: the sign-in window, the library, a game page with its banners and timeline, an
// install in progress and the settings dialog, in the language QUARN_SCREEN_LANG names
// ("en" unless set), into the folder QUARN_SCREEN_DIR. Not a test: scripts/screenshots runs it
// under Xvfb so that the pictures show what a member's screen shows.

#include "apptestbed.h"

#include "client/core/application/application.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gameinstall/install/wizard/installdialog.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/mainwindow/mainwindow.h"
#include "client/settings/dialog/configdialog.h"
#include "client/webapi/signin/logindialog.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/advancepushbutton.h"
#include "testplatform/gameversionfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QResource>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMB = 1024 * 1024;

QString outFolder()
{
    return qEnvironmentVariable("QUARN_SCREEN_DIR", QDir::currentPath());
}

QString language()
{
    return qEnvironmentVariable("QUARN_SCREEN_LANG", "en");
}

void save(QWidget* widget, const QString& name)
{
    ASSERT_NE(widget, nullptr) << qPrintable(name);
    widget->repaint();
    QTest::qWait(300);
    const QString file = QDir(outFolder()).filePath(name + "-" + language() + ".png");
    EXPECT_TRUE(widget->grab().save(file)) << qPrintable(file);
}

// The demo catalogue with each picture address pointing at the platform's /img/ route.
QJsonArray demoGames(const QString& origin)
{
    QFile file(QUARN_DEMO_FIXTURES "/games.json");
    file.open(QIODevice::ReadOnly);
    QJsonArray games = QJsonDocument::fromJson(file.readAll()).object().value("games").toArray();
    for (int g = 0; g < games.size(); ++g) {
        QJsonObject game = games.at(g).toObject();
        const QString number = QString::number(game.value("game_no").toInt());
        game.insert("client_list_img", origin + "/img/cover_" + number + ".png");
        game.insert("game_home_img", origin + "/img/home_" + number + ".png");
        for (const char* key : {"banners", "timeline"}) {
            QJsonArray items = game.value(key).toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                item.insert("img", QString("%1/img/%2_%3_%4.png")
                                       .arg(origin, QString(key) == "banners" ? "banner" : "timeline", number)
                                       .arg(i));
                items.replace(i, item);
            }
            game.insert(key, items);
        }
        games.replace(g, game);
    }
    return games;
}

TEST(DemoScreens, Take)
{
    AppTestBed bed;
    bed.env.setEnv("HVZU_PROGRAM_DIR", bed.env.programDir().toLocal8Bit());
    bed.env.setEnv("XDG_DATA_HOME", (bed.env.root() + "/data-home").toLocal8Bit());
    bed.env.setEnv("HOME", bed.env.root().toLocal8Bit());
    QDir().mkpath(bed.fixtures.path() + "/images");
    for (const QString& name : QDir(QUARN_DEMOART_DIR).entryList({"*.png"}))
        QFile::copy(QString(QUARN_DEMOART_DIR "/") + name, bed.fixtures.path() + "/images/" + name);
    const QJsonArray games = demoGames(bed.platform->httpOrigin());
    QFile out(bed.fixtures.path() + "/games.json");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(QJsonObject{{"games", games}}).toJson());
    out.close();
    testplatform::GameVersionFixture versions(QUARN_VEXPACK, bed.fixtures.path());
    ASSERT_TRUE(versions.addVersion(11, 1, {{"data/level.pak", QByteArray(4096, 'x')}}, "game.sh"))
        << qPrintable(versions.error());

    QJsonObject member = demoAccount();
    member.insert("games", QJsonArray{11, 8, 14});
    member.insert("terms_agreed", QJsonArray{11, 8, 14});
    bed.writeAccounts({member});
    bed.answerLocationQuestion();
    const QString library = bed.env.root() + "/library";
    QDir().mkpath(library);
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}, {"lang", language()},
                                  {"listPath", QJsonArray{library}}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));

    // The client's resource pack (pictures, translations), as its main registers it.
    ASSERT_TRUE(QResource::registerResource(QUARN_RESOURCE_PACK));
    std::unique_ptr<Application> app = bed.start();
    const auto window = [] { return qobject_cast<MainWindow*>(Application::getMainWindow()); };
    ASSERT_TRUE(waitUntil([&] { return window() && GameLibrarySource::record("11"); }));
    {
        // The sign-in window in the language the client started with.
        LoginDialog signIn("demo", QString());
        signIn.show();
        save(&signIn, "signin");
    }
    window()->resize(1280, 800);
    window()->show();
    QTest::qWait(2500); // the covers arrive from the platform
    save(window(), "library");

    QMetaObject::invokeMethod(window(), "onShowGamePage", Q_ARG(QString, "11"));
    ASSERT_TRUE(waitUntil([&] { return window()->gamePages().value("11"); }));
    QTest::qWait(2500);
    save(window(), "gamepage");

    // An install held back by the platform, with the progress the engine reports part way.
    bed.platform->fixtures().setState("stall", QJsonObject{{"/game/11/", 100000}});
    QGamePage* page = window()->gamePages().value("11");
    QTimer wizardShot;
    bool shot = false;
    QObject::connect(&wizardShot, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* wizard = qobject_cast<InstallDialog*>(widget);
            if (!wizard || !wizard->isVisible())
                continue;
            if (wizard->step() == InstallDialog::Agreement || wizard->step() == InstallDialog::Folder) {
                wizard->mainButton()->click();
            } else if (wizard->step() == InstallDialog::Conclusion && !shot) {
                shot = true;
                ToviInfoManager::Instance().setTextPatchSlot("11", 1, 37, 370 * kMB, 1000 * kMB);
                QTest::qWait(1000);
                ToviInfoManager::Instance().setTextPatchSlot("11", 1, 42, 420 * kMB, 1000 * kMB);
                save(wizard, "install-wizard");
                wizard->cancelButton()->click();
            }
        }
    });
    wizardShot.start(100);
    page->playButton()->click();
    // The wizard opens once the maintenance answer is in.
    const bool wizardShown = QTest::qWaitFor([&shot] { return shot; }, 20000);
    wizardShot.stop();
    if (!wizardShown)
        qWarning("demo screens: the install wizard did not open");
    QTest::qWait(1000);
    ToviInfoManager::Instance().setTextPatchSlot("11", 1, 48, 480 * kMB, 1000 * kMB);
    save(window(), "install-progress");
    ToviInfoManager::Instance().stopAllPatches();
    bed.platform->fixtures().setState("stall", QJsonObject{});

    app->showConfig(0);
    ConfigDialog* settings = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<ConfigDialog*>(widget); dialog && dialog->isVisible())
                settings = dialog;
        }
        return settings != nullptr;
    }));
    QTest::qWait(500);
    save(settings, "settings");
    app->closeConfig();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
