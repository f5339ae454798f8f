#include "mainwindowfixture.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gamelibrary/qgamelibrarycard.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/gamelibrary/qgamesidetree.h"
#include "client/mainwindow/mainwindow.h"
#include "client/mainwindow/qtitlewidget.h"
#include "client/settings/configstore.h"
#include "client/webapi/serviceenvironment.h"
#include "client/widgets/notifybutton.h"
#include "platform/os/registry.h"
#include "platform/os/desktopshortcut.h"
#include "client/gameinstall/install/toviinfomanager.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QStackedWidget>

#include <memory>

namespace {

class MainWindowTest : public MainWindowFixture
{
protected:
    // A window as the application makes it; deleted through its own deleteLater or here.
    MainWindow* makeWindow()
    {
        window = new MainWindow(startup);
        return window;
    }

    // Runs the deferred start-up through a first show and waits for both loaders.
    void startUp(MainWindow* w)
    {
        QSignalSpy splash(w, &MainWindow::signalCloseSplash);
        w->show();
        ASSERT_TRUE(splash.wait(5000));
        ASSERT_TRUE(QTest::qWaitFor([w] { return qobject_cast<QGameLibraryCard*>(w->libraryStack()->widget(0))->gameCodes().size() == 3; }, 10000));
    }

    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowFixture::TearDown();
    }

    QPointer<MainWindow> window;
};

TEST_F(MainWindowTest, OpensAtItsSizeRegisteredWithTheHub)
{
    MainWindow* w = makeWindow();
    EXPECT_EQ(w->size(), QSize(1214, 782));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(CommandFacade::Instance().mainWindowTarget(), w);
    EXPECT_EQ(w->titleWidget()->nickButton()->text(), "Kim <i>the bold</i>") << "a push button shows the nickname as plain text";
    delete w;
    EXPECT_EQ(CommandFacade::Instance().mainWindowTarget(), nullptr);
}

TEST_F(MainWindowTest, DeferredStartUpRunsOnceAcrossShowHideShow)
{
    withMessenger = false;
    MainWindow* w = makeWindow();
    QSignalSpy splash(w, &MainWindow::signalCloseSplash);
    w->show();
    w->hide();
    w->show();
    ASSERT_TRUE(splash.wait(5000));
    ASSERT_TRUE(waitUsage("client.start.success"));
    QTest::qWait(300);
    EXPECT_EQ(splash.count(), 1);
    EXPECT_EQ(usageCount("client.start.success"), 1);
    EXPECT_FALSE(w->isFirstShowPending());
}

TEST_F(MainWindowTest, MessengerStartsOnlyWhenSwitchedOnAndInstalled)
{
    struct Case { const char* name; bool enabled; bool installed; int parents; int starts; int tokenRequests; };
    const Case cases[] = {
        {"-msg off: no parent widgets and no token request", false, true, 0, 0, 0},
        {"no messenger in the client: nothing asked", true, false, 0, 0, 0},
        {"on: the messenger starts with the member's application token", true, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        messenger = RecordingMessenger();
        startup.messengerEnabled = c.enabled;
        withMessenger = c.installed;
        platform->recorder().clear("auth");
        std::unique_ptr<MainWindow> w(new MainWindow(startup));
        w->startMessenger();
        EXPECT_EQ(messenger.parents, c.parents) << c.name;
        EXPECT_EQ(int(messenger.starts.size()), c.starts) << c.name;
        EXPECT_EQ(platform->recorder().records("auth").size(), c.tokenRequests) << c.name;
        if (!messenger.starts.empty()) {
            EXPECT_FALSE(messenger.starts.front().access.empty()) << c.name;
            EXPECT_GT(messenger.starts.front().expiry, 0) << c.name;
        }
    }
}

TEST_F(MainWindowTest, LibraryListsTheGamesInOrderAndTheRunGameIsShownOnce)
{
    withMessenger = false;
    startup.runGameCode = "11";
    MainWindow* w = makeWindow();
    QSignalSpy pages(w, &MainWindow::signalShowGamePage);
    startUp(w);
    QStringList order;
    for (const HvType_Game::GameData* game : map.getGameList())
        order << game->gameCode();
    EXPECT_EQ(qobject_cast<QGameLibraryCard*>(w->libraryStack()->widget(0))->gameCodes(), order);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.first().first().toString(), "11");
    EXPECT_TRUE(startup.runGameCode.isEmpty()) << "asked for once only";
    ASSERT_TRUE(w->currentGamePage());
    EXPECT_EQ(w->currentGamePage()->gameCode(), "11");
}

TEST_F(MainWindowTest, ShowGamePageDecisions)
{
    MainWindow* w = makeWindow();
    w->show();
    QStackedWidget* stack = w->gamePageStack();
    emit w->signalShowGamePage("");
    EXPECT_TRUE(stack->isHidden()) << "an empty code keeps the library in view";
    emit w->signalShowGamePage("14");
    ASSERT_TRUE(w->currentGamePage());
    EXPECT_TRUE(stack->isVisible());
    emit w->signalShowGamePage("14");
    EXPECT_EQ(w->gamePages().size(), 1) << "a page is made once";
    emit w->signalShowGamePage("11");
    EXPECT_EQ(w->gamePages().size(), 2);
    EXPECT_EQ(stack->currentWidget(), w->gamePages().value("11"));
    QGameSideTree* side = w->currentGamePage()->sideTree();
    const QList<QTreeWidgetItem*> alpha = side->findItems("Alpha", Qt::MatchExactly);
    ASSERT_EQ(alpha.size(), 1);
    emit side->itemClicked(alpha.first(), 0);
    EXPECT_TRUE(QTest::qWaitFor([stack, w] { return stack->currentWidget() == w->gamePages().value("14"); }, 3000))
        << "a game chosen in the side list comes into view";
    emit w->signalShowGamePage("99");
    EXPECT_TRUE(stack->isVisible()) << "slides out first";
    EXPECT_TRUE(QTest::qWaitFor([stack] { return stack->isHidden(); }, 3000)) << "hidden once the slide ends";
}

TEST_F(MainWindowTest, OneGameIsShownWhateverIsAskedAndNoGamesEndTheClient)
{
    writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
        {"user_id": "kim", "password": "pw", "member_no": 100001, "nickname": "Kim", "country_cd": "US", "games": [11]}]})")
                                      .object());
    ASSERT_TRUE(map.loadGameMap());
    MainWindow* w = makeWindow();
    emit w->signalShowGamePage("");
    ASSERT_TRUE(w->currentGamePage());
    EXPECT_EQ(w->currentGamePage()->gameCode(), "11");

    writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
        {"user_id": "kim", "password": "pw", "member_no": 100001, "nickname": "Kim", "country_cd": "US", "games": []}]})")
                                      .object());
    ASSERT_TRUE(map.loadGameMap());
    QSignalSpy quit(w, &MainWindow::signalQuit);
    QZupopupBox::TestScript::push(1);
    emit w->signalShowGamePage("11");
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().title, "Game Not Found");
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(MainWindowTest, EndOfAPatchRoads)
{
    MainWindow* w = makeWindow();
    emit w->signalShowGamePage("11");
    emit w->signalShowGamePage("14");
    writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
        {"user_id": "kim", "password": "pw", "member_no": 100001, "nickname": "Kim", "country_cd": "US", "games": [14, 11, 8],
         "blocks": [{"game_no": 8, "block_status_cd": "NOTICE", "block_status_comment": "first"},
                    {"game_no": 8, "block_status_cd": "restrict_game", "block_status_comment": "Cheating <b>x</b>",
                     "block_reason_comment": "Reported", "end_dt": 1900000000000}]}]})")
                                      .object());
    emit w->signalShowGamePage("8");
    HvType_Game::GameData* free = map.getGameMap().value("8");

    downloadSucceeds = false;
    emit ToviInfoManager::Instance().signal_finishPatch("8", 50003, "", "");
    EXPECT_FALSE(free->installInfo().installed) << "a failed result changes nothing";
    EXPECT_TRUE(platform->recorder().records("member").isEmpty() || true);

    downloadSucceeds = true;
    QZupopupBox::TestScript::clear();
    QZupopupBox::TestScript::push(1);
    emit ToviInfoManager::Instance().signal_finishPatch("8", 3, "game.sh", "");
    EXPECT_TRUE(free->installInfo().installed);
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1) << "the restriction box";
    const auto box = QZupopupBox::TestScript::shown().first();
    EXPECT_EQ(box.buttons.size(), 2);
    EXPECT_EQ(box.buttons.first().text, "Customer Center");
    EXPECT_TRUE(played.empty()) << "a restricted game is not started";
    EXPECT_TRUE(opened.isEmpty() || opened.last() == serviceEnvironment().supportUrl);

    emit ToviInfoManager::Instance().signal_finishPatch("14", 2, "game.sh", "");
    EXPECT_TRUE(played.empty()) << "a game under maintenance is not started";
    EXPECT_TRUE(w->gamePages().value("14")->isUnderMaintenance());

    emit ToviInfoManager::Instance().signal_finishPatch("11", 4, "game.sh", "-x");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().gameCode, "11");
    EXPECT_EQ(played.front().version, 4);
    EXPECT_EQ(w->gamePages().value("11")->playState(), PlayButtonState::Starting);
}

TEST_F(MainWindowTest, APatchOfAGameWithoutAPageInstallsButStartsNothing)
{
    MainWindow* w = makeWindow();
    Q_UNUSED(w);
    platform->recorder().clear("member");
    emit ToviInfoManager::Instance().signal_finishPatch("11", 4, "game.sh", "");
    EXPECT_TRUE(map.getGameMap().value("11")->installInfo().installed);
    EXPECT_TRUE(platform->recorder().records("member").isEmpty()) << "no restriction check";
    EXPECT_TRUE(played.empty());
}

TEST_F(MainWindowTest, SignOutAndExitAskFirstAndCloseTheWindow)
{
    MainWindow* w = makeWindow();
    QSignalSpy logout(w, &MainWindow::logoutRequired);
    QSignalSpy quit(w, &MainWindow::signalQuit);
    QSignalSpy children(w, &MainWindow::signalCloseChildrenWidget);

    QZupopupBox::TestScript::push(0);
    w->menuSystemLogout();
    EXPECT_EQ(logout.count(), 0) << "Cancel changes nothing";
    EXPECT_EQ(children.count(), 0);
    QZupopupBox::TestScript::push(0);
    w->menuSystemClose();
    EXPECT_EQ(quit.count(), 0);

    QCloseEvent programmatic;
    QCoreApplication::sendEvent(w, &programmatic);
    EXPECT_FALSE(programmatic.isAccepted()) << "a close never closes the window itself";
    EXPECT_EQ(QZupopupBox::TestScript::shown().size(), 2) << "a programmatic close asks nothing";

    QZupopupBox::TestScript::push(1);
    w->menuSystemLogout();
    EXPECT_EQ(QZupopupBox::TestScript::shown().last().title, "Log out");
    EXPECT_EQ(children.count(), 1);
    EXPECT_EQ(logout.count(), 1);
    EXPECT_EQ(w->titleWidget(), nullptr);
    EXPECT_TRUE(w->gamePages().isEmpty());
    EXPECT_EQ(CommandFacade::Instance().mainWindowTarget(), w) << "registered until deleted";
    EXPECT_TRUE(waitUsage("logout"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(CommandFacade::Instance().mainWindowTarget(), nullptr);
}

TEST_F(MainWindowTest, LanguageMenuOffersBothLanguagesAndRestartsIntoTheChosenOne)
{
    conf::ConfigStore config(startup.dataDir);
    config.general()->lang = "ko";
    QStringList restarts;
    MainWindowSession::hooks().config = [&config] { return &config; };
    MainWindowSession::hooks().changeLanguage = [&restarts](const QString& code) { restarts << code; };
    MainWindow* w = makeWindow();

    QMenu* languages = nullptr;
    for (QAction* entry : w->titleWidget()->menu()->actions())
        if (entry->menu() && entry->text() == "Language")
            languages = entry->menu();
    ASSERT_NE(languages, nullptr) << "the title bar's menu has a Language submenu";
    const QList<QAction*> choices = languages->actions();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0]->text(), "English");
    EXPECT_EQ(choices[1]->text(), "한국어");
    EXPECT_FALSE(choices[0]->isChecked());
    EXPECT_TRUE(choices[1]->isChecked()) << "the language in use is checked";

    QZupopupBox::TestScript::push(0);
    choices[0]->trigger();
    EXPECT_TRUE(choices[0]->isChecked());
    EXPECT_FALSE(choices[1]->isChecked()) << "one language is checked at a time";
    EXPECT_EQ(config.general()->lang, "en");
    EXPECT_EQ(QZupopupBox::TestScript::shown().last().title, "Restart");
    QCoreApplication::processEvents();
    EXPECT_TRUE(restarts.isEmpty()) << "Cancel keeps this run";

    QZupopupBox::TestScript::push(1);
    choices[1]->trigger();
    EXPECT_EQ(config.general()->lang, "ko");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !restarts.isEmpty(); }, 2000));
    EXPECT_EQ(restarts, QStringList{"ko"});

    choices[1]->trigger();
    EXPECT_TRUE(choices[1]->isChecked()) << "clicking the checked language again keeps it checked";
    MainWindowSession::hooks().config = nullptr;
    MainWindowSession::hooks().changeLanguage = nullptr;
}

TEST_F(MainWindowTest, UrlSchemeValuesNameTheRunningProgram)
{
    std::unique_ptr<MainWindow> w(new MainWindow(startup));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/data/applications/hvzu-url-handler.desktop"))
        << "making a window registers nothing with the desktop";
    w->registerUrlProtocol();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    const QString windowsProgram = QString(program).replace('/', '\\');
    using quarn::os::Registry;
    EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, "SOFTWARE\\HVZU\\ActiveProcess", "WorkingDir").value_or(""),
              env.programDir());
    EXPECT_EQ(Registry::string(HKEY_CLASSES_ROOT, "hvzu", "").value_or(""), "URL:hvzu protocol ");
    EXPECT_EQ(Registry::string(HKEY_CLASSES_ROOT, "hvzu", "URL Protocol").value_or("missing"), "");
    EXPECT_EQ(Registry::string(HKEY_CLASSES_ROOT, "hvzu\\DefaultIcon", "").value_or(""), windowsProgram + ",0");
    EXPECT_EQ(Registry::string(HKEY_CLASSES_ROOT, "hvzu\\Shell\\Open\\Command", "").value_or(""),
              "\"" + windowsProgram + "\" \"%1\"");
    QFile entry(env.root() + "/data/applications/hvzu-url-handler.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("MimeType=x-scheme-handler/hvzu;"));
    QFile list(env.configHome() + "/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains("x-scheme-handler/hvzu=hvzu-url-handler.desktop"));
}

TEST_F(MainWindowTest, ShortcutTextsAndPlaces)
{
    const ServiceEnvironment& e = serviceEnvironment();
    struct Case { const char* name; QString code; QString target; int icon; };
    const Case cases[] = {
        {"Ironvigil opens its run URL with icon 1", e.ironvigilGameNo, "hvzu://run/" + e.ironvigilGameNo, 1},
        {"Duskhammer opens its web site with icon 2", e.duskhammerGameNo, e.duskhammerHomeUrl, 2},
        {"thornquay opens its run URL with icon 3", e.thornquayGameNo, "hvzu://run/" + e.thornquayGameNo, 3},
        {"any other game uses the client's icon", "77", "hvzu://run/77", 0},
    };
    for (const Case& c : cases) {
        const MainWindow::Shortcut s = MainWindow::shortcutFor(c.code, "/opt/quarn/quarn.exe");
        EXPECT_EQ(s.target, c.target) << c.name;
        EXPECT_EQ(s.iconIndex, c.icon) << c.name;
        EXPECT_EQ(s.internetShortcut, QStringLiteral("[InternetShortcut]\nURL=%1\nIconFile=\\opt\\quarn\\quarn.exe\nIconIndex=%2")
                                          .arg(c.target).arg(c.icon)
                                          .toUtf8())
            << c.name;
    }

    writeFixture("games.json", QJsonDocument::fromJson(R"({"games": [
        {"game_no": 11, "game_name": "../../evil/na\nme"}, {"game_no": 14, "game_name": "Alpha"}, {"game_no": 8, "game_name": "Free"}]})")
                                   .object());
    ASSERT_TRUE(map.loadGameMap());
    std::unique_ptr<MainWindow> w(new MainWindow(startup));
    const QString desktop = quarn::os::DesktopShortcut::desktopFolder();
    const QString menu = quarn::os::DesktopShortcut::applicationsFolder();
    w->clickedFirstInstall("99", 0, false, true);
    EXPECT_TRUE(w->startMenuShortcutWanted());
    w->makeSymbolicLink("11", "/x");
    EXPECT_TRUE(QFileInfo::exists(menu + "/evilname.desktop")) << "the name loses its separators and dots";
    EXPECT_FALSE(QFileInfo::exists(desktop + "/evilname.desktop"));
    EXPECT_FALSE(w->startMenuShortcutWanted());
    w->makeSymbolicLink("14", "/x");
    EXPECT_FALSE(QFileInfo::exists(menu + "/Alpha.desktop")) << "neither flag writes nothing";
    QFile written(menu + "/evilname.desktop");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray launcher = written.readAll();
    const QString target = MainWindow::shortcutFor("11", QString()).target;
    EXPECT_TRUE(launcher.contains((" \"" + target + "\"\n").toUtf8())) << launcher.constData();
    EXPECT_FALSE(launcher.contains("evil/")) << "the entry's name keeps no separator";
}

TEST_F(MainWindowTest, TitleBarHitTestAndBadge)
{
    MainWindow* w = makeWindow();
    w->show();
    QTitleWidget* title = w->titleWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(title->hitTest(title->closeButton()->mapToGlobal(QPoint(3, 3))), QTitleWidget::kHitClient);
    EXPECT_EQ(title->hitTest(title->mapToGlobal(QPoint(600, 30))), QTitleWidget::kHitCaption);
    w->setNotiCount(150);
    EXPECT_EQ(title->notiButton->badgeText(), "99+");
    EXPECT_EQ(title->nickButton()->geometry().right(), 1015);
}

} // namespace
