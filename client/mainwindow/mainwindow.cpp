#include "mainwindow.h"
#include "messengerpaneldock.h"
#include "platform/os/jsontext.h"
#include "windowplacement.h"

#include "desktopintegration.h"
#include "gameinstallflow.h"
#include "gamepagedeck.h"
#include "initnotithread.h"
#include "mainwindowsession.h"
#include "noticepanel.h"
#include "notimanager.h"
#include "notiwidget.h"
#include "qnotifymanager.h"
#include "qtitlewidget.h"
#include "titlemenuactions.h"
#include "windowclosing.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/core/startupvalues.h"
#include "client/records/userinfo.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgamelibrarycard.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/settings/configgeneral.h"
#include "client/settings/configstore.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/dropshadow.h"
#include "client/widgets/qimagecachelabel.h"
#include "platform/crashrpt/crashreporter.h"
#include "platform/os/fullscreencheck.h"

#include <QAction>
#include <QBitmap>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

#include <utility>

MainWindow::MainWindow(StartupValues& startup, QWidget*)
    : QMainWindow(nullptr)
    , m_startup(startup)
{
    CommandFacade::Instance().registerObject(this, QStringLiteral("MainWindow"));
    setWindowModality(Qt::NonModal);
    setFont(QFont(QObject::tr("Arial"), -1, -1, false));
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("m_central"));
    setCentralWidget(m_central);
    if (contentsMargins().left() != kShadow)
        setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    buildLayout();
    makeParts();
    m_aliveTimer = new QTimer(this);
    m_aliveTimer->setInterval(kAliveMs);
    m_aliveTimer->setTimerType(Qt::VeryCoarseTimer);
    m_aliveTimer->start();
    connect(m_aliveTimer, &QTimer::timeout, this, &MainWindow::checkClientAlive);
    connectSignals();
}

void MainWindow::buildLayout()
{
    m_contentBG = new QWidget(m_central);
    m_contentBG->setObjectName(QStringLiteral("m_contentBG"));
    m_contentBG->setStyleSheet(QStringLiteral("QWidget#m_contentBG{background:transparent; border:none; padding:0px;}"));
    m_libraryStack = new QStackedWidget(m_contentBG);
    auto* library = new QGameLibraryCard(m_libraryStack);
    m_libraryStack->addWidget(library);
    m_libraryStack->setCurrentWidget(library);
    connect(library, &QGameLibraryCard::signalShowGamePage, this, &MainWindow::signalShowGamePage);
    m_gamePageStack = new QStackedWidget(m_contentBG);
    m_gamePageStack->hide();
    m_titleWidget = new QTitleWidget(m_central);
    if (const HvType::UserInfo* member = MainWindowSession::user()) {
        m_titleWidget->setUserName(QString::fromStdString(member->getNickname()));
        m_titleWidget->setUserImage(QString::fromStdString(member->getProfileImage()));
    }
    m_central->setStyleSheet(QStringLiteral("QWidget#m_central{background:#fff; border:none; padding:0px; background-image:url(%2); "
                                            "background-repeat:no-repeat; background-position:center center;} font-family:\"%1\";")
                                 .arg(QObject::tr("Arial"), QStringLiteral(":/MainWindow/resource/main/default_bg_1200x768.png")));
    m_loadingLabel = new QImageCacheLabel(m_contentBG);
    m_loadingLabel->setStyleSheet(QStringLiteral("background:transparent; border:none;"));
    m_loadingLabel->setFixedSize(100, 100);
    m_loadingLabel->startAnimation();
    m_loadingLabel->setVisible(true);
    addDropShadow(m_central, 6.0);
    const QSize size(1214, 782);
    const int panel = m_startup.messengerEnabled ? MessengerPanelDock::widthFromEnvironment() : 0;
    setGeometry(WindowPlacement::besidePanel(size, panel, QGuiApplication::primaryScreen()->availableGeometry()));
    setMinimumSize(size);
    setFixedSize(size);
    m_central->setMinimumSize(1200, 768);
    m_titleWidget->setFixedHeight(62);
    m_stackLayout = new QStackedLayout;
    m_stackLayout->setStackingMode(QStackedLayout::StackAll);
    m_stackLayout->setGeometry(m_central->rect());
    m_stackLayout->addWidget(m_titleWidget);
    m_stackLayout->addWidget(m_contentBG);
    m_central->setLayout(m_stackLayout);
}

void MainWindow::makeParts()
{
    m_desktop = new DesktopIntegration(m_startup, this);
    m_pages = new GamePageDeck(*this, *m_desktop, {m_central, m_gamePageStack, m_libraryStack, m_loadingLabel});
    m_install = new GameInstallFlow(*this, *m_desktop, *m_pages);
    m_notices = new NoticePanel(*this, m_central);
    m_menus = new TitleMenuActions(*this, m_startup);
    m_closing = new WindowClosing(*this);
}

void MainWindow::connectSignals()
{
    connect(this, &MainWindow::signalSystemClose, this, &MainWindow::menuSystemClose);
    connect(this, &MainWindow::signalGotoGameHomepage, this, &MainWindow::onGameHomePage);
    connect(this, &MainWindow::signalbuttonClickedNoti, m_notices, &NoticePanel::buttonClickedNoti);
    connect(m_closing, &WindowClosing::closingChildren, this, &MainWindow::signalCloseChildrenWidget);
    connect(this, &MainWindow::signalChangedUserName, m_titleWidget, &QTitleWidget::setUserName);
    connect(this, &MainWindow::signalChangedUserImage, m_titleWidget, &QTitleWidget::setUserImage);
    const conf::ConfigStore* config = MainWindowSession::hooks().config ? MainWindowSession::hooks().config() : nullptr;
    for (QAction* language : m_titleWidget->addLanguageMenu(config ? config->general()->lang : QString()))
        connect(language, &QAction::triggered, m_menus, &TitleMenuActions::onChangeLanguage);
    connect(&GameSocketController::Instance(), &GameSocketController::signalStartGame, m_pages, &GamePageDeck::onGameStart);
    connect(&GameSocketController::Instance(), &GameSocketController::signalEndGame, m_pages, &GamePageDeck::onGameEnd);
    connect(this, &MainWindow::signalShowGamePage, this, &MainWindow::onShowGamePage);
}

MainWindow* MainWindow::registered()
{
    return qobject_cast<MainWindow*>(CommandFacade::Instance().mainWindowTarget());
}

void MainWindow::rejectWithChildren(QDialog* dialog)
{
    connect(this, &MainWindow::signalCloseChildrenWidget, dialog, &QDialog::reject);
}

MainWindow::~MainWindow()
{
    CommandFacade::Instance().unregisterObject(QStringLiteral("MainWindow"));
    quarn::crash::CrashReporter::uninstall();
    if (m_aliveTimer && m_aliveTimer->isActive())
        m_aliveTimer->stop();
    awaitLoaders();
}

// ---- layout and window system ----

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!centralWidget())
        return;
    const int margin = windowState().testFlag(Qt::WindowMaximized) ? 0 : kShadow;
    if (contentsMargins().left() != margin) {
        setContentsMargins(margin, margin, margin, margin);
        return;
    }
    m_central->setGeometry(contentsRect());
    const QRect r = m_central->rect();
    m_contentBG->setGeometry(r);
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;
    m_loadingLabel->setGeometry(QRect(QPoint(cx - 50, cy - 50), QPoint(cx + 49, cy + 49)));
    QPixmap mask(m_central->size());
    mask.fill(Qt::magenta);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Qt::black));
        painter.drawRoundedRect(mask.rect(), 4, 4, Qt::AbsoluteSize);
    }
    m_central->setMask(mask.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    m_gamePageStack->setGeometry(r);
    m_libraryStack->setGeometry(r);
    if (m_titleWidget)
        m_titleWidget->setGeometry(QRect(QPoint(0, 0), QPoint(m_gamePageStack->rect().width() - 1, 61)));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_firstShow) {
        QTimer::singleShot(kStartDelayMs, this, &MainWindow::eventFullyLoadedMainWindow);
        m_firstShow = false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    m_notices->closeList();
    event->ignore();
    if (event->spontaneous())
        emit signalSystemClose();
}

// ---- deferred start-up, loaders and timers ----

void MainWindow::eventFullyLoadedMainWindow()
{
    if (!m_titleWidget) {
        m_titleWidget = new QTitleWidget(m_libraryStack);
        if (const HvType::UserInfo* member = MainWindowSession::user()) {
            m_titleWidget->setUserName(QString::fromStdString(member->getNickname()));
            m_titleWidget->setUserImage(QString::fromStdString(member->getProfileImage()));
        }
    }
    if (QGamePage* page = m_pages->currentPage())
        page->showLoading();
    // The messenger's token request runs events: a sign-out meanwhile hides or releases the
    // window, and then nothing more is started for the session that ended.
    const QPointer<MainWindow> alive(this);
    const bool shown = isVisible();
    // The session's notices start empty before the messenger signs in: the friend requests it
    // hands over at once (those waiting from before) must outlive the notice list's loading.
    NotiManager::Instance().reset(true);
    startMessenger();
    if (!alive || (shown && !isVisible()))
        return;
    ProcessController::Instance();
    startLoaders();
    raise();
    activateWindow();
    emit signalCloseSplash();
    RemoteLog::Instance().sendLog(QStringLiteral("client.start.success"), QJsonObject());
}

void MainWindow::awaitLoaders()
{
    // A loader reads the access token through the GUI thread, so it is awaited with events
    // running rather than by blocking that thread.
    // The events of the wait may start or release loaders, so the list is taken first.
    const QList<QPointer<InitNotiThread>> loaders = std::exchange(m_notiLoaders, {});
    for (const QPointer<InitNotiThread>& loader : loaders) {
        if (!loader)
            continue;
        disconnect(loader, nullptr, this, nullptr);
        QEventLoop wait;
        connect(loader, &QThread::finished, &wait, &QEventLoop::quit);
        if (!loader->isFinished())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        // A loader that finished during the wait may have been deleted by its own deleteLater.
        if (!loader)
            continue;
        loader->wait();
        delete loader.data();
    }
}

void MainWindow::startLoaders()
{
    // The game map builds its records on a thread of its own and hands them over whole.
    if (GameMap* map = GameLibrarySource::gameMap()) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(map, &GameMap::gameMapLoaded, this, [this, connection] {
            disconnect(*connection);
            onFinishInitGame();
            onAlertGameToMessenger();
        });
        map->loadInBackground();
    } else {
        QTimer::singleShot(0, this, [this] {
            onFinishInitGame();
            onAlertGameToMessenger();
        });
    }
    auto* loader = new InitNotiThread(MainWindowSession::memberNo());
    m_notiLoaders.removeAll(nullptr);
    m_notiLoaders.append(loader);
    connect(loader, &QThread::finished, this, [this, loader] {
        NotiManager& store = NotiManager::Instance();
        store.reset(false);
        if (loader->counts())
            store.applyCounts(*loader->counts());
        if (loader->page())
            store.applyPage(*loader->page());
        m_notices->onFinishInitNoti();
    });
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start(QThread::InheritPriority);
}

void MainWindow::startMessenger()
{
    if (!m_startup.messengerEnabled)
        return;
    MessengerSession* messenger = MainWindowSession::messenger();
    if (!messenger)
        return;
    auto* first = new QWidget(m_central);
    auto* second = new QWidget(m_central);
    first->hide();
    second->hide();
    // The messenger builds its panels in the two hidden parents; the dock shows them beside the
    // window unless turned off.
    MessengerPanelDock* dock = MessengerPanelDock::fromEnvironment(this, first, second);
    messenger->setParentWidgets(first, second);
    if (dock)
        dock->panelsMade();
    const ServiceEnvironment& env = serviceEnvironment();
    QString reply;
    const QPointer<MainWindow> alive(this);
    const bool shown = isVisible();
    if (WebapiCert::Instance().requestApplicationToken(env.gameAppKey, env.gameAppSecret, reply) != 0)
        return;
    // A window hidden meanwhile belongs to a session that ended: no messenger for it.
    if (!alive || (shown && !isVisible()))
        return;
    messenger = MainWindowSession::messenger();
    if (!messenger)
        return;
    QString access;
    QString refresh;
    QString jid;
    int expiry = 0;
    const QJsonDocument document = JsonText::read(reply.toUtf8());
    const QJsonObject root = document.object();
    if (root.contains(QLatin1String("value"))) {
        const QJsonObject value = root.value(QLatin1String("value")).toObject();
        access = value.value(QLatin1String("access_token")).toString();
        refresh = value.value(QLatin1String("refresh_token")).toString();
        expiry = value.value(QLatin1String("expire_in")).toInt(0);
        jid = value.value(QLatin1String("member")).toObject().value(QLatin1String("jid")).toString();
    }
    messenger->start(jid.toStdString(), access.toStdString(), refresh.toStdString(), &expiry);
}

void MainWindow::onFinishInitGame()
{
    if (auto* library = qobject_cast<QGameLibraryCard*>(m_libraryStack->widget(0))) {
        for (const HvType_Game::GameData* game : GameLibrarySource::gameList())
            library->addGame(game->gameCode());
    }
    const QString requested = m_startup.runGameCode;
    m_startup.runGameCode.clear();
    emit signalShowGamePage(requested);
    update();
    CommandFacade::Instance().runPendingCommand();
}

void MainWindow::onAlertGameToMessenger()
{
    if (MessengerSession* messenger = MainWindowSession::messenger())
        messenger->responseUpdateGameInfo();
}

void MainWindow::checkClientAlive()
{
    RemoteLog::Instance().sendLog(QStringLiteral("check.alive"), QJsonObject{{QStringLiteral("game_code"), m_pages->runningGameCode()}});
}

void MainWindow::slotCheckLauncherToken()
{
    QString access;
    QString refresh;
    int expiry = 0;
    WebapiCert::Instance().getToken(access, refresh, expiry);
    restartTokenTimer();
}

void MainWindow::restartTokenTimer()
{
    if (!m_tokenTimer) {
        m_tokenTimer = new QTimer(this);
        m_tokenTimer->setSingleShot(true);
        m_tokenTimer->setInterval(kTokenCheckMs);
        connect(m_tokenTimer, &QTimer::timeout, this, &MainWindow::slotCheckLauncherToken);
    }
    if (m_tokenTimer->isActive())
        m_tokenTimer->stop();
    m_tokenTimer->start();
}

// ---- the parts' doors: game pages, install, desktop and closing ----

QGamePage* MainWindow::currentGamePage() const
{
    return m_pages->currentPage();
}

QMap<QString, QGamePage*> MainWindow::gamePages() const
{
    return m_pages->pages();
}

QString MainWindow::runningGameCode() const
{
    return m_pages->runningGameCode();
}

void MainWindow::onShowGamePage(QString gameCode)
{
    m_pages->showGamePage(gameCode);
}

void MainWindow::openGameFromShortcut(QString gameCode)
{
    m_pages->openGameFromShortcut(gameCode);
}

void MainWindow::onGameMaintenance(QString gameNumber)
{
    m_pages->onGameMaintenance(gameNumber);
}

void MainWindow::onDeleteGame(QString gameNumber)
{
    m_pages->onDeleteGame(gameNumber);
}

void MainWindow::refreshGameContent()
{
    m_pages->refreshGameContent();
}

void MainWindow::clickedFirstInstall(QString gameNumber, int version, bool shortcut, bool startmenu, int)
{
    m_install->clickedFirstInstall(gameNumber, version, shortcut, startmenu);
}

bool MainWindow::checkPurchase(QString gameNumber)
{
    return m_install->checkPurchase(gameNumber);
}

void MainWindow::registerUrlProtocol()
{
    m_desktop->registerUrlProtocol();
}

void MainWindow::installCrashReport()
{
    m_desktop->installCrashReport();
}

bool MainWindow::desktopShortcutWanted() const
{
    return m_desktop->desktopShortcutWanted();
}

bool MainWindow::startMenuShortcutWanted() const
{
    return m_desktop->startMenuShortcutWanted();
}

void MainWindow::makeSymbolicLink(QString gameNumber, QString filePath)
{
    m_desktop->makeSymbolicLink(gameNumber, filePath);
}

// ---- closing, sign-out and exit ----

bool MainWindow::closeMainWindow()
{
    if (!m_closing->endSession())
        return false;
    close();
    if (m_titleWidget) {
        m_titleWidget->deleteLater();
        m_titleWidget = nullptr;
    }
    m_pages->releasePages();
    deleteLater();
    return true;
}

void MainWindow::menuSystemLogout()
{
    m_closing->menuSystemLogout();
}

void MainWindow::menuSystemClose()
{
    m_closing->menuSystemClose();
}

// ---- notification list, friend requests, title-bar menus and activation ----

NotiWidget* MainWindow::notiWidget() const
{
    return m_notices->notiWidget();
}

void MainWindow::onFocusOutNotiWidget()
{
    m_notices->onFocusOutNotiWidget();
}

void MainWindow::setNotiCount(int count)
{
    m_notices->setNotiCount(count);
}

void MainWindow::onUpdateNotiCount(int)
{
    m_notices->onUpdateNotiCount();
}

void MainWindow::activeFriendReqMsgBox(QString jid, QString nick)
{
    m_notices->activeFriendReqMsgBox(jid, nick);
}

void MainWindow::addFriendRequest(QString senderId, QString nickname, qint64 timeSecs)
{
    m_notices->addFriendRequest(senderId, nickname, timeSecs);
}

void MainWindow::onMyInfo()
{
    m_menus->onMyInfo();
}

void MainWindow::onMyTimeline()
{
    m_menus->onMyTimeline();
}

void MainWindow::onMyCash()
{
    m_menus->onMyCash();
}

void MainWindow::onCashCharge()
{
    m_menus->onCashCharge();
}

void MainWindow::onGameHomePage(QString gameCode)
{
    m_menus->onGameHomePage(gameCode);
}

void MainWindow::onGameCardLink(QString gameCode, QString cardNo)
{
    m_menus->onGameCardLink(gameCode, cardNo);
}

void MainWindow::onUserRestricted()
{
    m_menus->onUserRestricted();
}

void MainWindow::menuSystemSetting()
{
    m_menus->menuSystemSetting();
}

void MainWindow::setNotiMemoRead()
{
    NotiManager::Instance().readAllMessages(MainWindowSession::memberNo());
}

void MainWindow::setNotiNotiReadAll()
{
    NotiManager::Instance().readAllNotices(MainWindowSession::memberNo());
}

void MainWindow::setNotiNotiRead(qint64 sq)
{
    NotiManager::Instance().readNotice(sq);
}

void MainWindow::showMainWindow(bool bTopMost)
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (bTopMost) {
        const Qt::WindowFlags flags = windowFlags();
        setWindowFlags(flags | Qt::WindowStaysOnTopHint);
        show();
        setWindowFlags(flags & ~Qt::WindowStaysOnTopHint);
    }
    show();
}

// ---- what the command hub and the push interpreter ask ----

bool MainWindow::isFullScreenAppActive() const
{
    return ::isFullScreenAppActive();
}

void MainWindow::showNotify(QString title, QString text, QString link, int msec)
{
    QNotifyManager::Instance().showNotify(title, text, link, msec);
}

void MainWindow::requestMemoCount(qint64 memberNo)
{
    NotiManager::Instance().requestMemoCount(memberNo);
}

void MainWindow::requestMemoList(qint64 memberNo, int startIdx, int rows)
{
    NotiManager::Instance().requestMemoList(memberNo, startIdx, rows);
}

void MainWindow::resetMemos(bool all)
{
    NotiManager::Instance().reset(all);
}

int MainWindow::memoNewCount(int type) const
{
    return NotiManager::Instance().totalKindCount(type);
}

int MainWindow::memoUnreadCount(int type) const
{
    return NotiManager::Instance().newCount(type);
}

int MainWindow::memoUnreadTotal() const
{
    return NotiManager::Instance().totalCount();
}

bool isFullScreenAppActive()
{
    return quarn::os::FullScreenCheck::isFullScreenAppActive();
}
