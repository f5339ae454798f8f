// Takes the demo's screenshots: the sign-in window, the library, a game page with its banners and
// timeline, an install in progress, the settings dialog and the messenger's panels beside the
// main window (the demo's friends on a messenger server of the run), in the language
// QUARN_SCREEN_LANG names
// ("en" unless set), into the folder QUARN_SCREEN_DIR. Not a test: scripts/screenshots runs it
// under Xvfb so that the pictures show what a member's screen shows.

#include "apptestbed.h"

#include "client/app/application.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/installwizard/installdialog.h"
#include "client/mainwindow/mainwindow.h"
#include "client/mainwindow/messengerpaneldock.h"
#include "client/mainwindow/notiheader.h"
#include "client/mainwindow/notiheaderbutton.h"
#include "client/mainwindow/notimanager.h"
#include "client/mainwindow/notiwidget.h"
#include "client/mainwindow/qtitlewidget.h"
#include "client/mainwindow/windowplacement.h"
#include "client/settingsdialog/configdialog.h"
#include "client/signin/logindialog.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/advancepushbutton.h"
#include "messengerbot/messengerbot.h"
#include "testplatform/gameversionfixture.h"
#include "testplatform/messengerfixtures.h"
#include "testplatform/tokenstore.h"

#include <QAction>
#include <QAbstractButton>
#include <QDateTime>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScreen>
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

// Taken from the screen, as a member sees it: what the display does with a window's shape and
// its translucent parts (without a compositing manager they would show black) is in the picture.
QPixmap fromScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

void saveFromScreen(const QRect& area, const QString& name)
{
    const QString file = QDir(outFolder()).filePath(name + "-" + language() + ".png");
    EXPECT_TRUE(fromScreen(area).save(file)) << qPrintable(file);
}

void save(QWidget* widget, const QString& name)
{
    ASSERT_NE(widget, nullptr) << qPrintable(name);
    widget->raise();
    widget->repaint();
    QTest::qWait(300);
    saveFromScreen(widget->frameGeometry(), name);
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

// The main window with the messenger's panel dock at its right, as one picture.
void saveBeside(QWidget* window, QWidget* dock, const QString& name)
{
    ASSERT_NE(dock, nullptr) << qPrintable(name);
    window->repaint();
    dock->repaint();
    QTest::qWait(500);
    saveFromScreen(window->frameGeometry().united(dock->frameGeometry()), name);
}

// The notification list open on its friend requests: the demo's waiting one from Careful
// Player, as the messenger reports it (put in as it would be where the report is late).
void saveNotifications(MainWindow* window)
{
    NotiManager& store = NotiManager::Instance();
    if (store.friendRequestKeys().isEmpty()) {
        store.addFriendRequest("1000003", "Careful Player", QDateTime::currentMSecsSinceEpoch());
        store.setNewCount(NotiManager::FriendRequests, 1);
    }
    emit window->signalbuttonClickedNoti();
    ASSERT_TRUE(waitUntil([&] { return window->notiWidget() && window->notiWidget()->isVisible(); }));
    NotiWidget* list = window->notiWidget();
    list->setWaiting(false);
    list->header()->button(0)->click();
    QTest::qWait(800);
    saveFromScreen(list->frameGeometry().adjusted(-20, -20, 20, 20), "notifications");
    emit window->signalbuttonClickedNoti();
}

// The title bar's menu with its Language submenu open beside it. Menus are windows of their
// own, so the picture is taken from the screen.
void saveLanguageMenu(MainWindow* window)
{
    QMenu* menu = window->titleWidget()->menu();
    QMenu* languages = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->menu())
            languages = entry->menu();
    ASSERT_NE(languages, nullptr);
    const QPoint at = window->mapToGlobal(QPoint(window->width() - 420, 60));
    menu->popup(at);
    QTest::qWait(300);
    languages->popup(QPoint(menu->geometry().right() + 1, at.y()));
    QTest::qWait(500);
    const QRect area = QRect(at, QSize(menu->width() + languages->width() + 40, menu->height() + 40)).adjusted(-40, -20, 0, 0);
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    languages->hide();
    menu->hide();
    const QString file = QDir(outFolder()).filePath("language-menu-" + language() + ".png");
    EXPECT_TRUE(picture.save(file)) << qPrintable(file);
}

// Every member of the demo, the demo member as given.
QJsonArray demoMembers(const QJsonObject& demo)
{
    QFile file(QUARN_DEMO_FIXTURES "/accounts.json");
    file.open(QIODevice::ReadOnly);
    QJsonArray members = QJsonDocument::fromJson(file.readAll()).object().value("accounts").toArray();
    for (int i = 0; i < members.size(); ++i)
        if (members.at(i).toObject().value("user_id") == demo.value("user_id"))
            members.replace(i, demo);
    return members;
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
    member.insert("profile_img", "/img/avatar_1000001.png");
    bed.writeAccounts(demoMembers(member));

    // The messenger: the demo's friends on a server of this run, the demo friend kept online,
    // the messenger's pack beside the program, pictures trusted from the platform, and the
    // panels shown beside the main window.
    QFile::copy(QUARN_DEMO_FIXTURES "/messenger.json", bed.fixtures.path() + "/messenger.json");
    QString messengerError;
    const std::unique_ptr<testplatform::ProsodyServer> chat =
        testplatform::MessengerFixtures::start(*bed.platform, QString(), &messengerError);
    ASSERT_TRUE(chat) << qPrintable(messengerError);
    QFile::copy(QUARN_MESSENGER_PACK, bed.env.programDir() + "/resource.pak");
    bed.env.writeFile("no-settings.ini", "[messenger]\nfileHosts=127.0.0.1\n");
    bed.env.setEnv("QUARN_MESSENGER_PANELS", "expanded");
    MessengerBot demoFriend;
    const std::string friendToken =
        testplatform::TokenStore(bed.platform->fixtures()).issue(1000002, "demo-bot", 86400).accessToken.toStdString();
    bed.answerLocationQuestion();
    const QString library = bed.env.root() + "/library";
    QDir().mkpath(library);
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}, {"lang", language()},
                                  {"listPath", QJsonArray{library}}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));

    // The client's resource pack (pictures, translations), as its main registers it.
    ASSERT_TRUE(QResource::registerResource(QUARN_RESOURCE_PACK));
    std::unique_ptr<Application> app = bed.start();
    // A desktop under the windows, as a member's screen has (the bare X server's is black,
    // like the margin of a translucent window where nothing blends it).
    auto desktop = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    desktop->setGeometry(QGuiApplication::primaryScreen()->geometry());
    desktop->setStyleSheet(QStringLiteral("background:#4A6F8F;"));
    desktop->setAutoFillBackground(true);
    desktop->show();
    desktop->lower();
    demoFriend.start("127.0.0.1", chat->port(), "1000002@localhost", friendToken);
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
    saveLanguageMenu(window());
    saveNotifications(window());

    QMetaObject::invokeMethod(window(), "onShowGamePage", Q_ARG(QString, "11"));
    ASSERT_TRUE(waitUntil([&] { return window()->gamePages().value("11"); }));
    QTest::qWait(2500);
    save(window(), "gamepage");

    // An install held back by the platform, with the progress the engine reports part way.
    bed.platform->fixtures().setState("stall", QJsonObject{{"/game/11/", 100000}});
    QGamePage* page = window()->gamePages().value("11");
    QTimer wizardShot;
    bool shot = false;
    bool folderShot = false;
    QObject::connect(&wizardShot, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* wizard = qobject_cast<InstallDialog*>(widget);
            if (!wizard || !wizard->isVisible())
                continue;
            if (wizard->step() == InstallDialog::Folder && !folderShot) {
                folderShot = true;
                save(wizard, "install-folder");
                wizard->mainButton()->click();
            } else if (wizard->step() == InstallDialog::Agreement || wizard->step() == InstallDialog::Folder) {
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

    // The messenger's panels beside the window, once the friends and their pictures are in.
    auto* dock = window()->findChild<MessengerPanelDock*>();
    ASSERT_NE(dock, nullptr);
    QTest::qWait(4000);
    saveBeside(window(), dock, "messenger-expanded");
    dock->setExpanded(false);
    saveBeside(window(), dock, "messenger-min");
    {
        // The window placed as it starts with the narrow panel: the friend list the narrow
        // panel opens is wider and stays on the screen.
        const QRect placed = window()->geometry();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window()->move(WindowPlacement::besidePanel(window()->size(), MessengerPanelDock::kMinWidth, screen).topLeft());
        QTest::qWait(300);
        dock->setExpanded(true);
        QTest::qWait(300);
        const QRect both = window()->frameGeometry().united(dock->frameGeometry());
        saveFromScreen(QRect(screen.right() + 1 - 700, both.top(), 700, both.height()), "messenger-min-expanded");
        dock->setExpanded(false);
        window()->move(placed.topLeft());
        QTest::qWait(300);
    }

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
    desktop.reset();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
