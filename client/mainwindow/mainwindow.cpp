#include "mainwindow.h"
#include "messengerpaneldock.h"
#include "windowplacement.h"

#include "initnotithread.h"
#include "mainwindowsession.h"
#include "notimanager.h"
#include "notiwidget.h"
#include "qnotifymanager.h"
#include "qtitlewidget.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/records/userinfo.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "platform/os/cregistry.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgameblockbox.h"
#include "client/gamelibrary/qgamelibrarycard.h"
#include "client/gamelibrary/gameshortcut.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/settings/configgeneral.h"
#include "client/settings/confignoti.h"
#include "client/settings/configstore.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"
#include "client/widgets/networkerrorbox.h"
#include "client/webapi/webapigame.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/notifybutton.h"
#include "client/widgets/qimagecachelabel.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/crashrpt/crashreporter.h"
#include "platform/crashrpt/crashuploader.h"
#include "platform/localcontrol/heartbeatserver.h"
#include "platform/os/desktopshortcut.h"
#include "platform/os/fullscreencheck.h"
#include "platform/os/programpath.h"
#include "platform/os/urlschemehandler.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSettings>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace {

void logLine(const QString& text)
{
    writeTextLog(text);
}

QString withSlash(const QString& address)
{
    return address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

} // namespace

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
    connect(&ToviInfoManager::Instance(), &ToviInfoManager::signal_finishPatch, this, &MainWindow::onFinishedPatch);
    if (contentsMargins().left() != kShadow)
        setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    buildLayout();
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
    m_gamePages.clear();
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
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(6.0);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    m_central->setGraphicsEffect(shadow);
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

void MainWindow::connectSignals()
{
    connect(this, &MainWindow::signalSystemClose, this, &MainWindow::menuSystemClose);
    connect(this, &MainWindow::signalGotoGameHomepage, this, &MainWindow::onGameHomePage);
    connect(this, &MainWindow::signalbuttonClickedNoti, this, &MainWindow::buttonClickedNoti);
    connect(this, &MainWindow::signalChangedUserName, m_titleWidget, &QTitleWidget::setUserName);
    connect(this, &MainWindow::signalChangedUserImage, m_titleWidget, &QTitleWidget::setUserImage);
    const conf::ConfigStore* config = MainWindowSession::hooks().config ? MainWindowSession::hooks().config() : nullptr;
    for (QAction* language : m_titleWidget->addLanguageMenu(config ? config->general()->lang : QString()))
        connect(language, &QAction::triggered, this, &MainWindow::onChangeLanguage);
    connect(&GameSocketController::Instance(), &GameSocketController::signalStartGame, this, &MainWindow::onGameStart);
    connect(&GameSocketController::Instance(), &GameSocketController::signalEndGame, this, &MainWindow::onGameEnd);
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
    if (m_notiWidget) {
        m_notiWidget->hide();
        m_notiWidget->close();
        if (m_titleWidget) {
            m_titleWidget->notiButton->setDown(false);
            m_titleWidget->setNotiChecked(false);
        }
        qDebug("closeEvent ====== false");
    }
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
    if (m_currentGamePage)
        m_currentGamePage->showLoading();
    // The messenger's token request runs events: a sign-out meanwhile hides or releases the
    // window, and then nothing more is started for the session that ended.
    const QPointer<MainWindow> alive(this);
    const bool shown = isVisible();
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
        store.reset(true);
        if (loader->counts())
            store.applyCounts(*loader->counts());
        if (loader->page())
            store.applyPage(*loader->page());
        onFinishInitNoti();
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
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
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

void MainWindow::onFinishInitNoti()
{
    m_notiLoaded = true;
    if (m_notiWidget)
        m_notiWidget->setWaiting(false);
    applyBadge();
}

void MainWindow::applyBadge()
{
    if (!m_titleWidget)
        return;
    m_titleWidget->notiButton->count = NotiManager::Instance().totalCount();
    m_titleWidget->notiButton->updateBadge();
}

void MainWindow::checkClientAlive()
{
    RemoteLog::Instance().sendLog(QStringLiteral("check.alive"), QJsonObject{{QStringLiteral("game_code"), m_runningGameCode}});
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

// ---- game pages, install requests and the end of a patch ----

void MainWindow::openGameFromShortcut(QString gameCode)
{
    const HvType_Game::GameData* game = GameLibrarySource::record(gameCode);
    if (!game)
        return;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    onShowGamePage(gameCode);
    QGamePage* page = m_gamePages.value(gameCode, nullptr);
    if (page && game->installInfo().installed && page->playState() == PlayButtonState::Play)
        page->getGameMaintenance(true);
}

void MainWindow::onShowGamePage(QString gameCode)
{
    logLine(QStringLiteral("MainWindow::onShowGamePage    gameCode=%1").arg(gameCode));
    const QMap<QString, HvType_Game::GameData*> games = GameLibrarySource::games();
    if (games.isEmpty()) {
        QZupopupBox box(QObject::tr("Game Not Found"), QObject::tr("Failed to retrieve Game Data. QUARN will be closed."), this, true);
        box.addButton(1, QObject::tr("Ok"));
        box.setDefaultButton(QObject::tr("Ok"));
        box.exec();
        if (closeMainWindow())
            emit signalQuit();
        return;
    }
    if (games.size() == 1)
        gameCode = games.firstKey();
    if (!gameCode.isEmpty() && games.value(gameCode, nullptr)) {
        if (m_gamePages.contains(gameCode)) {
            m_currentGamePage = m_gamePages.value(gameCode);
        } else {
            m_currentGamePage = new QGamePage(gameCode, m_central);
            m_gamePages.insert(gameCode, m_currentGamePage);
            m_gamePageStack->addWidget(m_currentGamePage);
            connect(m_currentGamePage, &QGamePage::signalPopupGameWidget, this, &MainWindow::signalPopupGameWidget);
            connect(m_currentGamePage, &QGamePage::signalShowGamePage, this, &MainWindow::signalShowGamePage, Qt::QueuedConnection);
            connect(m_currentGamePage, &QGamePage::signalCloseGamePageWidget, this, &MainWindow::signalCloseGamePageWidget);
            connect(m_currentGamePage, &QGamePage::signalHideUdateState, this, &MainWindow::signalHideUdateState);
            connect(m_currentGamePage, &QGamePage::signalPlayGame, this, [](const QString& code) {
                if (MainWindowSession::hooks().checkGamePlay)
                    MainWindowSession::hooks().checkGamePlay(code);
            });
            connect(m_currentGamePage, &QGamePage::signalDeleteGame, this, &MainWindow::deleteGameFiles);
            connect(m_currentGamePage, &QGamePage::signalMakeShortcut, this, [this](const QString& code) {
                m_makeDesktopShortcut = true;
                makeSymbolicLink(code, m_startup.appDir + m_startup.appName + QStringLiteral(".exe"));
            });
        }
        m_gamePageStack->setCurrentWidget(m_currentGamePage);
        stopLoadingLabel();
        if (m_gamePageStack->isHidden())
            slideGamePage(true);
        return;
    }
    stopLoadingLabel();
    if (m_gamePageStack->isVisible())
        slideGamePage(false);
}

void MainWindow::stopLoadingLabel()
{
    if (!m_loadingLabel)
        return;
    m_loadingLabel->stopAnimation();
    m_loadingLabel->hide();
}

void MainWindow::slideGamePage(bool in)
{
    const QRect r = m_libraryStack->rect();
    const QRect aside = r.translated(r.width(), 0);
    auto* animation = new QPropertyAnimation(m_gamePageStack, "geometry", m_gamePageStack);
    animation->setDuration(kSlideMs);
    animation->setStartValue(in ? aside : r);
    animation->setEndValue(in ? r : aside);
    animation->setEasingCurve(in ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    if (in)
        m_gamePageStack->show();
    else
        connect(animation, &QPropertyAnimation::finished, m_gamePageStack, &QWidget::hide);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainWindow::onGameStart(QString gameNumber)
{
    m_runningGameCode = gameNumber;
    if (QGamePage* page = m_gamePages.value(gameNumber, nullptr)) {
        page->setGamingNow(true);
        showMinimized();
    }
}

void MainWindow::onGameEnd(QString gameNumber)
{
    m_runningGameCode.clear();
    if (QGamePage* page = m_gamePages.value(gameNumber, nullptr)) {
        page->setGamingNow(false);
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
    }
}

void MainWindow::onGameMaintenance(QString gameNumber)
{
    if (QGamePage* page = m_gamePages.value(gameNumber, nullptr))
        page->getGameMaintenance(false);
}

void MainWindow::onDeleteGame(QString gameNumber)
{
    QGamePage* page = m_gamePages.value(gameNumber, nullptr);
    HvType_Game::GameData* game = GameLibrarySource::record(gameNumber);
    if (!game)
        return;
    // The card and the side list follow the record even when no page is open.
    game->clearInstallInfo();
    ToviInfoManager::Instance().clearProgress(gameNumber);
    if (page)
        page->updatePlayBtnStatus();
}

void MainWindow::deleteGameFiles(const QString& gameCode)
{
    // The same question and the same road as the delete command.
    CommandFacade::Instance().deleteGame(gameCode);
}

void MainWindow::refreshGameContent()
{
    const QMap<QString, QGamePage*> pages = m_gamePages;
    for (QGamePage* page : pages) {
        if (page)
            emit page->updateGameContents();
    }
}

void MainWindow::onUserRestricted()
{
    MainWindowSession::gotoURLSSO(serviceEnvironment().memberVerifyUrl);
}

void MainWindow::clickedFirstInstall(QString gameNumber, int version, bool shortcut, bool startmenu, int rescue)
{
    logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, version=%2").arg(gameNumber).arg(version));
    m_makeDesktopShortcut = shortcut;
    m_makeStartMenuShortcut = startmenu;
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (jobs.hasPatch(gameNumber)) {
        logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, already downloading").arg(gameNumber));
        return;
    }
    if (!checkPurchase(gameNumber)) {
        logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, un-purchase").arg(gameNumber));
        return;
    }
    jobs.setGameNumber(gameNumber);
    logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, ToviInfoManager::Instance()->setGameNumber").arg(gameNumber));
    Q_UNUSED(rescue);
    jobs.requestPatch(gameNumber, version, QString());
}

bool MainWindow::checkPurchase(QString gameNumber)
{
    logLine(QStringLiteral("MainWindow::checkPurchase    gameNo=%1").arg(gameNumber));
    const auto& check = MainWindowSession::hooks().checkPurchaseGame;
    return check && check(gameNumber, true);
}

void MainWindow::onFinishedPatch(QString gameCode, int version, QString execName, QString exeArgs)
{
    logLine(QStringLiteral("MainWindow::onFinishedPatch    gameCode=%1").arg(gameCode));
    const MainWindowSession::Hooks& hooks = MainWindowSession::hooks();
    if (!hooks.onDownloadResult || !hooks.onDownloadResult(gameCode, version, execName, exeArgs)) {
        if (HeartbeatServer* heartbeat = SessionContext::heartbeatServer())
            heartbeat->disconnectAllClient();
        return;
    }
    getIcon(gameCode);
    const QString executable = getGameExecutablePath(gameCode);
    if (!executable.isEmpty())
        ProcessController::Instance().registerUninstallInfo(gameCode, executable);
    if (HvType_Game::GameData* game = GameLibrarySource::record(gameCode)) {
        game->installInfo().installed = true;
        game->installInfo().patching = false;
        game->installInfo().paused = false;
        emit game->signalInstallInfoChanged(gameCode);
    }
    QGamePage* page = m_gamePages.value(gameCode, nullptr);
    if (!page)
        return;
    QString reply;
    const int blockResult = WebapiUserinfo::Instance().getBlockInfo(gameCode, reply);
    if (blockResult < 0) {
        showNetworkErrorBox(this, isUnverifiedServerText(reply));
        page->updatePlayBtnStatus();
        return;
    }
    QStringList restriction;
    if (blockResult == 0) {
        const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
        for (const QJsonValue& item : document.object().value(QLatin1String("value")).toArray()) {
            const QJsonObject entry = item.toObject();
            if (entry.value(QLatin1String("block_status_cd")).toString().compare(QLatin1String("RESTRICT_GAME"), Qt::CaseInsensitive) != 0)
                continue;
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(entry.value(QLatin1String("end_dt")).toVariant().toLongLong());
            restriction = QStringList{entry.value(QLatin1String("block_status_comment")).toString(),
                                      entry.value(QLatin1String("block_reason_comment")).toString(),
                                      QObject::tr("Until %1").arg(end.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")))};
            break;
        }
    }
    if (!restriction.isEmpty() && !restriction.first().isEmpty()) {
        auto* box = new QGameBlockBox(this);
        box->addReason(restriction.at(0), restriction.at(1), restriction.at(2));
        box->addButton(1, QObject::tr("Customer Center"));
        box->setDefaultButton(QObject::tr("Customer Center"));
        box->addButton(0, QObject::tr("Close"));
        const int answer = box->exec();
        box->deleteLater();
        if (answer == 1)
            CommandFacade::Instance().gotoURLSSO(serviceEnvironment().supportUrl);
        page->updatePlayBtnStatus();
        return;
    }
    QString maintenance;
    if (WebapiGame::Instance().getMaintenance(gameCode, maintenance) < 0) {
        showNetworkErrorBox(this, isUnverifiedServerText(maintenance));
        page->updatePlayBtnStatus();
        return;
    }
    if (page->parseGameMaintenanceRes(maintenance))
        return;
    page->startTimerSWPlayStaus();
    if (hooks.playGame)
        hooks.playGame(gameCode, version, execName, exeArgs);
}

QString getGameExecutablePath(const QString& gameCode)
{
    const QString key = registryRoot + QStringLiteral("\\Apps\\") + gameCode;
    CRegistry record;
    QString gamePath;
    QString execName;
    if (record.openKey(HKEY_CURRENT_USER, key)) {
        record.queryStringValue(QStringLiteral("GamePath"), gamePath);
        record.queryStringValue(QStringLiteral("ExecName"), execName);
        record.closeKey();
    }
    QStringList parts = execName.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    QString candidate = QStringLiteral("%1\\%2").arg(gamePath, parts.takeFirst());
    candidate.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (!QFileInfo(candidate).isFile() && !parts.isEmpty()) {
        candidate += QLatin1Char(' ') + parts.takeFirst();
        candidate.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return QDir(candidate).absolutePath();
}

// ---- URL scheme, shortcuts and crash reporting ----

void MainWindow::registerUrlProtocol()
{
    const QString program = ProgramPath::filePath();
    CRegistry registry;
    const QString active = registryRoot + QStringLiteral("\\ActiveProcess");
    if (!registry.openKey(HKEY_CURRENT_USER, active))
        registry.createKey(HKEY_CURRENT_USER, active);
    registry.setValue(QStringLiteral("WorkingDir"), QDir(m_startup.dataDir).absolutePath());
    registry.closeKey();
    if (!registry.openKey(HKEY_CLASSES_ROOT, schemeName))
        registry.createKey(HKEY_CLASSES_ROOT, schemeName);
    registry.setValue(QString(), QStringLiteral("URL:%1 protocol %2").arg(schemeName, nameSuffix));
    registry.setStringValue(L"URL Protocol", std::wstring());
    registry.closeKey();
    const QString iconKey = schemeName + QStringLiteral("\\DefaultIcon");
    if (!registry.openKey(HKEY_CLASSES_ROOT, iconKey))
        registry.createKey(HKEY_CLASSES_ROOT, iconKey);
    registry.setValue(QString(), QString(program + QStringLiteral(",0")).replace(QLatin1Char('/'), QLatin1Char('\\')));
    registry.closeKey();
    const QString commandKey = schemeName + QStringLiteral("\\Shell\\Open\\Command");
    if (!registry.openKey(HKEY_CLASSES_ROOT, commandKey))
        registry.createKey(HKEY_CLASSES_ROOT, commandKey);
    QString command = QStringLiteral("\"%1\" \"%2\"").arg(program, QStringLiteral("%1"));
    registry.setValue(QString(), command.replace(QLatin1Char('/'), QLatin1Char('\\')));
    registry.closeKey();
    // The desktop itself learns of the handler through its own entry.
    quarn::os::UrlSchemeHandler::registerHandler(schemeName, program, QStringLiteral("QUARN"));
}

void MainWindow::getIcon(QString gameNumber)
{
    if (GameLibrarySource::record(gameNumber) && (m_makeDesktopShortcut || m_makeStartMenuShortcut))
        makeSymbolicLink(gameNumber, m_startup.appDir + m_startup.appName + QStringLiteral(".exe"));
}

MainWindow::Shortcut MainWindow::shortcutFor(const QString& gameNumber, const QString& iconFile)
{
    const ServiceEnvironment& env = serviceEnvironment();
    Shortcut shortcut;
    const bool duskhammer = gameNumber == env.duskhammerGameNo;
    shortcut.target = GameShortcut::target(gameNumber);
    if (gameNumber == env.ironvigilGameNo)
        shortcut.iconIndex = 1;
    else if (duskhammer)
        shortcut.iconIndex = 2;
    else if (gameNumber == env.thornquayGameNo)
        shortcut.iconIndex = 3;
    shortcut.internetShortcut = quarn::os::DesktopShortcut::internetShortcutText(
        shortcut.target, QString(iconFile).replace(QLatin1Char('/'), QLatin1Char('\\')), shortcut.iconIndex);
    return shortcut;
}

void MainWindow::makeSymbolicLink(QString gameNumber, QString filePath)
{
    const HvType_Game::GameData* game = GameLibrarySource::record(gameNumber);
    if (!game)
        return;
    // The desktop here takes a launcher entry that starts the client's own program with the
    // target an Internet shortcut would open.
    const Shortcut shortcut = shortcutFor(gameNumber, filePath);
    const QString program = ProgramPath::filePath();
    const QString name = (game->catalogue() ? game->catalogue()->gameName : gameNumber) + nameSuffix;
    const QByteArray launcher =
        quarn::os::DesktopShortcut::launcherText(quarn::os::DesktopShortcut::safeFileName(name), shortcut.target, program);
    if (m_makeDesktopShortcut)
        quarn::os::DesktopShortcut::write(quarn::os::DesktopShortcut::desktopFolder(), name, QStringLiteral(".desktop"), launcher);
    m_makeDesktopShortcut = false;
    if (m_makeStartMenuShortcut)
        quarn::os::DesktopShortcut::write(quarn::os::DesktopShortcut::applicationsFolder(), name, QStringLiteral(".desktop"),
                                          launcher);
    m_makeStartMenuShortcut = false;
}

void MainWindow::installCrashReport()
{
    const QString dataFolder = m_startup.dataDir.isEmpty() ? QDir::currentPath() : m_startup.dataDir;
    const quarn::crash::CrashInfo info{QStringLiteral("QUARN.exe"), QStringLiteral("116"), serviceEnvironment().crashUploadUrl,
                                       QDir(dataFolder).absoluteFilePath(QStringLiteral("log"))};
    // What an earlier run left behind goes to the collector now, before this run can add its own.
    auto* uploader = new quarn::crash::CrashUploader(this);
    connect(uploader, &quarn::crash::CrashUploader::finished, uploader, &QObject::deleteLater);
    if (!uploader->uploadPending(info.reportFolder, QUrl(info.uploadUrl)))
        uploader->deleteLater();
    if (quarn::crash::CrashReporter::install(info) != 0)
        fprintf(stdout, "%s\n", qPrintable(quarn::crash::CrashReporter::lastErrorMessage()));
}

// ---- closing, sign-out and exit ----

bool MainWindow::closeMainWindow()
{
    if (MainWindowSession::hooks().closeConfig)
        MainWindowSession::hooks().closeConfig();
    ToviInfoManager::Instance().stopAllPatches();
    emit signalCloseChildrenWidget();
    if (GameSocketController::Instance().hasRunningGame()) {
        QZupopupBox box(QObject::tr("Game Force Quit"), tr("You will also exit from your current game. Do you want to exit?"), this, true);
        box.addButton(1, QObject::tr("Ok"));
        box.setDefaultButton(QObject::tr("Ok"));
        box.addButton(0, QObject::tr("Cancel"));
        if (box.exec() == 0)
            return false;
    }
    if (MessengerSession* messenger = MainWindowSession::messenger())
        messenger->end();
    ProcessController::Instance().disconnectAllGameClients();
    close();
    if (m_titleWidget) {
        m_titleWidget->deleteLater();
        m_titleWidget = nullptr;
    }
    for (QGamePage* page : qAsConst(m_gamePages)) {
        if (page)
            page->deleteLater();
    }
    m_gamePages.clear();
    m_currentGamePage = nullptr;
    deleteLater();
    return true;
}

void MainWindow::menuSystemLogout()
{
    auto* box = new QZupopupBox(QObject::tr("Log out"), QObject::tr("You will be logged out. Will you log in other id?"), this, false);
    box->addButton(1, tr("Log out"));
    box->setDefaultButton(tr("Log out"));
    box->addButton(0, QObject::tr("Cancel"));
    const int answer = box->exec();
    box->deleteLater();
    if (answer != 1)
        return;
    RemoteLog::Instance().sendLog(QStringLiteral("logout"), QJsonObject());
    if (closeMainWindow())
        emit logoutRequired();
}

void MainWindow::menuSystemClose()
{
    auto* box = new QZupopupBox(QObject::tr("QUARN EXIT"), tr("Do you want to exit TIRN7?"), this, false);
    box->addButton(1, tr("Exit"));
    box->setDefaultButton(tr("Exit"));
    box->addButton(0, QObject::tr("Cancel"));
    box->deleteLater();
    if (box->exec() == 1 && closeMainWindow())
        emit signalQuit();
}

// ---- notification list, friend requests, web pages and activation ----

void MainWindow::buttonClickedNoti()
{
    if (m_notiButtonBusy)
        return;
    m_notiButtonBusy = true;
    if (!m_notiWidget) {
        m_notiWidget = new NotiWidget(m_central);
        connect(m_notiWidget, &NotiWidget::signalFriendRequest, this, &MainWindow::onFriendReqMsgBox);
    }
    m_notiWidget->setWaiting(!m_notiLoaded);
    if (m_notiWidget->isVisible()) {
        m_notiWidget->hide();
        m_notiWidget->close();
        if (m_notiWidget) {
            m_notiWidget->deleteLater();
            m_notiWidget = nullptr;
        }
        m_notiButtonBusy = false;
        return;
    }
    if (m_titleWidget) {
        m_titleWidget->notiButton->setDown(true);
        m_titleWidget->setNotiChecked(true);
    }
    m_notiWidget->refreshPages(false);
    if (!m_notiLoaded)
        m_notiWidget->setWaiting(true);
    const QPoint corner = mapToGlobal(QPoint(rect().right(), rect().top()));
    m_notiWidget->move(corner.x() - 350, corner.y() + 53);
    m_notiWidget->show();
    // The list closes when it loses the focus, so it must hold it first; a window the window
    // manager is told to leave alone is not activated by it.
    m_notiWidget->activateWindow();
    m_notiButtonBusy = false;
    RemoteLog::Instance().sendLog(QStringLiteral("gnb.alarm"), QJsonObject());
}

void MainWindow::onFocusOutNotiWidget()
{
    if (m_notiWidget && m_notiWidget->isVisible()) {
        NotiWidget* list = m_notiWidget;
        m_notiWidget = nullptr;
        list->hide();
        list->close();
        list->deleteLater();
    }
    if (m_titleWidget) {
        m_titleWidget->notiButton->setDown(false);
        m_titleWidget->setNotiChecked(false);
    }
}

void MainWindow::setNotiCount(int count)
{
    if (!m_titleWidget)
        return;
    m_titleWidget->notiButton->count = count;
    m_titleWidget->notiButton->updateBadge();
}

void MainWindow::onUpdateNotiCount(int)
{
    NotiManager::Instance().requestMemoCount(MainWindowSession::memberNo());
    applyBadge();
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

void MainWindow::activeFriendReqMsgBox(QString jid, QString nick)
{
    const QString shown = nick.isEmpty() ? jid : nick;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, jid, shown] {
        onFriendReqMsgBox(jid, shown);
        timer->deleteLater();
    });
    timer->start(10);
}

void MainWindow::onFriendReqMsgBox(QString jid, QString txt)
{
    // The name is another member's text: escaped before it enters the box's rich text.
    const QString message = QStringLiteral("<span style=\"color:#f0562d; font-size:13px; \">%1<br/><br/></span>"
                                           "<span style=\"color:#666666; font-size:13px;\">%2</span>")
                                .arg(txt.toHtmlEscaped(),
                                     tr("I received a friend request. If you accept, you will be added to your friend list.").toHtmlEscaped());
    QZupopupBox box(tr("Friend Request"), message, this, false);
    box.setMessageFormat(Qt::RichText);
    box.addButton(2, tr("Accept"));
    box.setDefaultButton(tr("Accept"));
    box.addButton(3, tr("No"));
    const int answer = box.exec();
    QJsonObject info{{QStringLiteral("member_no"), jid}};
    NotiManager& store = NotiManager::Instance();
    if (answer != 2 && answer != 3) {
        store.setFriendRequestRead(jid);
        return;
    }
    const bool accepted = answer == 2;
    if (MessengerSession* messenger = MainWindowSession::messenger())
        messenger->responseSubscript(jid, accepted);
    info.insert(QStringLiteral("result"), accepted ? QStringLiteral("accept") : QStringLiteral("reject"));
    const int pending = store.newCount(NotiManager::FriendRequests);
    if (pending > 0)
        store.setNewCount(NotiManager::FriendRequests, pending - 1);
    store.setFriendRequestRead(jid);
    store.removeFriendRequest(jid);
    RemoteLog::Instance().sendLog(QStringLiteral("alarm.friend"), info);
}

void MainWindow::onMyInfo()
{
    CommandFacade::Instance().gotoURLSSO(serviceEnvironment().memberInfoUrl);
}

void MainWindow::onMyTimeline()
{
    const QString address = withSlash(serviceEnvironment().webTimelineUrl) + QString::number(MainWindowSession::memberNo())
                            + QStringLiteral("/cards");
    if (!address.isEmpty())
        CommandFacade::Instance().gotoURLSSO(address);
}

void MainWindow::onMyCash()
{
    CommandFacade::Instance().gotoURLSSO(serviceEnvironment().billCashHistoryUrl);
}

void MainWindow::onCashCharge()
{
    if (MainWindowSession::gotoURLSSO(serviceEnvironment().billFillUpUrl))
        RemoteLog::Instance().sendLog(QStringLiteral("menu.cash"), QJsonObject());
}

void MainWindow::onGameHomePage(QString gameCode)
{
    if (!gameCode.isEmpty())
        CommandFacade::Instance().gotoGameHome(gameCode);
}

void MainWindow::onGameCardLink(QString gameCode, QString cardNo)
{
    if (!gameCode.isEmpty())
        CommandFacade::Instance().gotoGameCard(gameCode, cardNo);
}

void MainWindow::menuSystemSetting()
{
    QTimer::singleShot(0, this, [] {
        if (MainWindowSession::hooks().showConfig)
            MainWindowSession::hooks().showConfig();
    });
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

void MainWindow::onChangeLanguage()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    if (!action->isChecked()) {
        action->setChecked(true);
        return;
    }
    if (const QMenu* menu = qobject_cast<QMenu*>(action->parent())) {
        for (QAction* other : menu->actions())
            other->setChecked(other == action);
    }
    // The menu names each language in its own tongue and carries the code; an action
    // without one is read by its English name.
    const QString text = action->text();
    const QString code = action->data().isValid() ? action->data().toString()
                         : text == QLatin1String("English") ? QStringLiteral("en")
                         : text == QLatin1String("Korean") ? QStringLiteral("ko")
                                                           : QString();
    if (conf::ConfigStore* config = MainWindowSession::hooks().config ? MainWindowSession::hooks().config() : nullptr) {
        config->general()->lang = code;
        config->save(false, m_startup.dataDir);
    }
    QZupopupBox box(QObject::tr("Restart"), tr("Changing language will effect after restart.\nDo you want to proceed?"), this, true);
    box.addButton(1, QObject::tr("Ok"));
    box.setDefaultButton(QObject::tr("Ok"));
    box.addButton(0, QObject::tr("Cancel"));
    if (box.exec() == 1 && MainWindowSession::hooks().changeLanguage) {
        const auto change = MainWindowSession::hooks().changeLanguage;
        QTimer::singleShot(0, this, [change, code] { change(code); });
    }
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

void MainWindow::addFriendRequest(QString senderId, QString nickname, qint64 timeSecs)
{
    if (!NotiWidget::friendRequestsShown())
        return;
    NotiManager& store = NotiManager::Instance();
    store.setNewCount(NotiManager::FriendRequests, store.newCount(NotiManager::FriendRequests) + 1);
    store.addFriendRequest(senderId, nickname, timeSecs * 1000);
    applyBadge();
}

bool isFullScreenAppActive()
{
    return quarn::os::FullScreenCheck::isFullScreenAppActive();
}
