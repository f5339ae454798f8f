#include "application.h"

#include "client/core/platformurl.h"
#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/records/userinfo.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/imagecache/imgcachemgr.h"
#include "client/mainwindow/mainwindow.h"
#include "client/messengerhost/messengermanager.h"
#include "client/settings/configstore.h"
#include "client/signin/logindialog.h"
#include "client/signin/otpdialog.h"
#include "client/webapi/applicationnetwork.h"
#include "client/webapi/environment.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/networkerrorbox.h"
#include "gameloginlink.h"
#include "mainwindowhost.h"
#include "messenger/core/programfolder.h"
#include "platform/os/shareduserdata.h"
#include "qgifsplashscreen.h"
#include "platform/os/webpageopener.h"
#include "sessionhooks.h"
#include "signinnotices.h"
#include "updatecheck.h"
#include "websignon.h"

#include <QAbstractNetworkCache>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>

namespace {

SharedMember sharedMember(const HvType::MemberInfo& member)
{
    return {member.user_id, member.nickname, member.member_no, member.jid, member.birth_dt};
}

Application* g_application = nullptr;

QJsonObject quarnPath()
{
    return QJsonObject{{QStringLiteral("path"), QStringLiteral("quarn")}};
}

void sendLog(const QString& action, const QJsonObject& info = QJsonObject())
{
    RemoteLog::Instance().sendLog(action, info);
}

void log(const QString& line)
{
    writeTextLog(line);
}

QJsonObject replyObject(const QString& reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

void restoreCursor()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void waitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

} // namespace

Application::Application(int& argc, char** argv, StartupValues& startup)
    : QtSingleApplication(argc, argv)
    , m_startup(startup)
    , m_language(this, startup)
    , m_windows(*this)
{
    if (g_application) {
        onQuit();
        return;
    }
    g_application = this;
    // Windows come and go during sign-in; only onQuit ends the run.
    setQuitOnLastWindowClosed(false);
    setApplicationNetworkProvider([] { return Application::getNetworkAccessManager(); });
    startUp(argc, argv);
}

bool Application::startUp(int& argc, char** argv)
{
    if (checkAlreadyRunning(argc, argv)) {
        onQuit();
        return false;
    }
    m_networkManager = new QNetworkAccessManager(this);
    // Pages may carry a one-time sign-in code: none of them goes on an opener's command line.
    (new WebPageOpener(this))->installForWebPages();
    sendLog(QStringLiteral("client.start"));
    if (isUpdateNeeded()) {
        log(QStringLiteral("Application::Application   Need to update quarn.exe"));
        m_quitting = true;
        m_exitCode = 1722;
        QCoreApplication::exit(1722);
        return false;
    }
    if (argc > 1)
        CommandFacade::Instance().setPendingDeleteCommand(QString::fromLocal8Bit(argv[1]));
    setWindowIcon(QIcon(QStringLiteral(":/MainWindow/resource/main/HVZU.ico")));
    m_language.readMessengerSwitch();
    m_config = m_language.readLanguageAndSettings();
    makeGameMap();
    SessionHooks::install(m_startup, m_config.get());
    m_language.loadTranslator(m_config->general()->lang);
    setFont(QFont(tr("Arial")));
    if (!m_language.askNetworkLocation(*m_config)) {
        onQuit();
        return false;
    }
    connectSignIn();
    m_sharedUser = std::make_unique<SharedUserData>();
    if (m_sharedUser->create())
        m_sharedUser->initialise(environmentCode(environmentName));
    m_sharedUser->setValid(false);
    m_servers.start(this, m_startup.appDir);
    chooseSignInRoad();
    return true;
}

void Application::connectSignIn()
{
    const QString language = m_language.chosenLanguage();
    const bool fromRegistry = m_language.isLanguageFromRegistry();
    connect(this, &Application::signalLoginSuccess, this,
            [this, language, fromRegistry] { onLoginSuccess(language, fromRegistry); });
    connect(this, &Application::signalLogin, this, &Application::onLoginRequested);
    connect(this, &Application::signalLoginAuthCode, this, &Application::onLoginAuthCodeRequested);
    connect(this, &Application::signalOTP, this, &Application::onOtpRequested);
    connect(this, &Application::signalLoginRes, this, &Application::onLoginRes);
    connect(&WebapiCert::Instance(), &WebapiCert::providerUnreachable, this,
            [this] { showNetworkErrorBox(m_mainWindow.data()); });
}

void Application::makeGameMap()
{
    m_gameMap = new GameMap(&CommandFacade::syncInstalledGameInfo, this);
    connect(m_gameMap, &GameMap::libraryFoldersFound, this, &Application::mergeLibraryFolders);
    GameLibrarySource::setGameMap(m_gameMap);
}

void Application::mergeLibraryFolders(const QStringList& folders)
{
    if (m_config)
        GameMap::mergeLibraryFolders(m_config->general()->listPath, folders);
}

void Application::recordKick(bool showNotice, int reason, const QString& message)
{
    // A kick that shows nothing still keeps the sign-out from reaching the server.
    m_forcedOut = true;
    m_forcedOutReason = showNotice ? reason : 1;
    m_forcedOutMessage = showNotice ? message : QString();
}

void Application::chooseSignInRoad()
{
    if (m_startup.gameLoginRequested) {
        if (const std::optional<GameLogin> login = parseGameLogin(m_startup.protocolUrl)) {
            showSplash();
            emit signalLoginAuthCode(login->gameNumber, login->memberNo, login->authCode, false);
            return;
        }
        log(QStringLiteral("Application::Application   Refused run request %1")
                .arg(PlatformUrl::forLog(m_startup.protocolUrl)));
    }
    const conf::ConfigGeneral* general = m_config->general();
    const bool privatePc = general->connectionType == 0;
    const bool automatic = privatePc && general->saveId && general->autologin;
    const QString id = privatePc && general->saveId ? m_config->user()->id : QString();
    const QString credential = privatePc && general->autologin ? m_config->user()->credential : QString();
    if (automatic && !id.isEmpty() && !credential.isEmpty()) {
        emit signalLogin(id, credential);
        return;
    }
    m_signedIn = false;
    resetForcedOut();
    showLoginDialog(id, credential);
}

std::optional<Application::GameLogin> Application::parseGameLogin(const QString& url)
{
    return GameLoginLink::parse(url);
}

Application::~Application()
{
    if (g_application != this)
        return;
    if (m_networkManager) {
        if (m_networkManager->cache())
            m_networkManager->clearAccessCache();
        m_networkManager->deleteLater();
    }
    m_user.reset();
    // The messenger's panels live in the main window, and its relay sends through the game
    // server: it goes before both.
    UnloadMessenger();
    m_messenger.reset();
    releaseMainWindow();
    m_servers.endGameServer();
    releaseAll();
    m_windows.releaseLoginDialog();
    m_windows.releaseOtpDialog();
    m_windows.releaseSplash();
    SessionHooks::remove();
    setApplicationNetworkProvider(nullptr);
    m_networkManager = nullptr;
    g_application = nullptr;
}

void Application::releaseAll()
{
    ImgCacheMgr::Instance().releaseDownloader();
    if (m_gameMap)
        m_gameMap->clear();
    endSession();
    // The dialog edits the store, which goes next.
    m_settingsWindow.destroy();
    m_config.reset();
    m_quitting = false;
}

LoginDialog* Application::loginDialog() const
{
    return m_windows.loginDialog();
}

OTPDialog* Application::otpDialog() const
{
    return m_windows.otpDialog();
}

QGifSplashScreen* Application::splash() const
{
    return m_windows.splash();
}

ConfigDialog* Application::configDialog() const
{
    return m_settingsWindow.dialog();
}

GameMap* Application::gameMap() const
{
    return m_gameMap;
}

QMap<QString, HvType_Game::GameData*> Application::getGameMap()
{
    if (!g_application || !g_application->m_gameMap)
        return {};
    return g_application->m_gameMap->getGameMap();
}

QList<HvType_Game::GameData*> Application::getGameList()
{
    if (!g_application || !g_application->m_gameMap)
        return {};
    return g_application->m_gameMap->getGameList();
}

bool Application::loadGameMap()
{
    return m_gameMap->loadGameMap();
}

void Application::refreshGameMap()
{
    loadGameMap();
}

void Application::sortGameList()
{
    m_gameMap->sortGameList();
}

void Application::onGameLogRes(QString szRes)
{
    m_gameMap->onGameLogRes(szRes);
}

int Application::getGameInfo(const QString& gameCode, HvType_Game::GameData* game)
{
    QStringList folders;
    const int code = GameMap::getGameInfo(gameCode, game, &CommandFacade::syncInstalledGameInfo, &folders);
    mergeLibraryFolders(folders);
    return code;
}

bool Application::getLiveVersion(const QString& gameCode, const HvType_Game::GameData* game, QString* projectUrl,
                                 QString* liveVersion)
{
    return GameMap::getLiveVersion(gameCode, game, projectUrl, liveVersion);
}

int Application::getAllVersions(QObject* receiver, const char* slot)
{
    return m_gameMap->getAllVersions(receiver, slot);
}

Application* Application::Instance()
{
    return g_application;
}

QWidget* Application::getMainWindow()
{
    return g_application ? g_application->m_mainWindow.data() : nullptr;
}

conf::ConfigStore* Application::getConfig()
{
    return g_application ? g_application->m_config.get() : nullptr;
}

HvType::UserInfo* Application::getUserInfo()
{
    return g_application ? g_application->m_user.get() : nullptr;
}

QNetworkAccessManager* Application::getNetworkAccessManager()
{
    if (!g_application)
        return nullptr;
    if (!g_application->m_networkManager)
        g_application->m_networkManager = new QNetworkAccessManager(g_application);
    return g_application->m_networkManager;
}

bool Application::isUpdateNeeded()
{
    return UpdateCheck(m_startup).isUpdateNeeded();
}

void Application::onLoginSuccess(const QString& language, bool languageFromRegistry)
{
    m_windows.releaseLoginDialog();
    m_windows.releaseOtpDialog();
    CSingleton<WebapiUserinfo>::Instance().setLanguageCode(language);
    showSplash();
    if (languageFromRegistry) {
        LanguageSettings::forgetRegistryLanguage();
    }
    loadMessenger();
    _initMainWindow(splash());
    if (auto* window = qobject_cast<MainWindow*>(m_mainWindow.data()))
        window->showMainWindow(true);
}

void Application::_initMainWindow(QGifSplashScreen* splash)
{
    m_windows.adoptSplash(splash);
    if (QGifSplashScreen* const shown = m_windows.splash()) {
        shown->showMessage(tr("Loading"), QColor(QStringLiteral("#ffffff")));
        shown->show();
    }
    QCoreApplication::processEvents();
    emit signalMainWindowRequested();
    if (m_mainWindow) {
        if (auto* window = qobject_cast<MainWindow*>(m_mainWindow.data()))
            QTimer::singleShot(100, window, &MainWindow::eventFullyLoadedMainWindow);
        return;
    }
    m_mainWindow = MainWindowHost::create(this, m_startup, m_windows.splash());
}

void Application::_initMainWindow()
{
    _initMainWindow(nullptr);
}

bool Application::addGame(QString)
{
    return true;
}

bool Application::deleteGame(QString)
{
    return true;
}

void Application::clearCache()
{
    ImgCacheMgr::Instance().clearCache();
}

void Application::about()
{
    QString environment = environmentName;
    environment.remove(QStringLiteral("env_"));
    const QString title = tr("TIRN7");
    QMessageBox::about(getMainWindow(), title,
                       tr("Application: %1\nEnvironment: %2").arg(title, environment.toUpper()));
}

void Application::changeLanguage(QString)
{
    closeConfig();
    const QString lang = m_config ? m_config->general()->lang : QString();
    if (m_language.reloadTranslator(lang)) {
        m_exitCode = 1721;
        QCoreApplication::exit(1721);
    }
}

void Application::showConfig(int nStartPage)
{
    if (!m_config) {
        qWarning("%s", qPrintable(tr("config is not valid.")));
        return;
    }
    m_config->loadOverlay();
    m_settingsWindow.show(*this, m_startup, m_config.get(), m_mainWindow, nStartPage);
}

void Application::showConfig()
{
    showConfig(0);
}

void Application::closeConfig()
{
    m_settingsWindow.close();
}

void Application::onFinishConfig()
{
    // OK may have changed what the memo store asks for.
    SessionHooks::publishNotificationSettings(m_config.get());
    m_settingsWindow.release();
}

void Application::onQuit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    m_windows.releaseLoginDialog();
    m_user.reset();
    releaseMainWindow();
    m_exitCode = 0;
    QCoreApplication::exit(0);
}

void Application::logoutMainwnd()
{
    if (m_gameMap)
        m_gameMap->clear();
    endSession();
    if (m_sharedUser)
        m_sharedUser->setValid(false);
    m_signedIn = false;
    showLoginDialog(allowedId(), QString());
}

HV::MessengerUI::MessengerManager* Application::getMessengerManager()
{
    return g_application ? g_application->m_messenger.get() : nullptr;
}

void Application::loadMessenger()
{
    if (m_messenger || !m_startup.messengerEnabled)
        return;
    // The messenger keeps its files beside the client's own.
    ProgramFolder::set(m_startup.appDir);
    HV::MessengerUI::MessengerManager::Host host;
    host.user = &Application::getUserInfo;
    host.language = m_language.chosenLanguage();
    host.games = &Application::getGameMap;
    host.duplicateLogin = [] {
        if (g_application)
            g_application->kickUserFromMessenger();
    };
    host.gameServer = []() -> HVZULocalServer* { return g_application ? g_application->m_servers.gameServer() : nullptr; };
    m_messenger = std::make_unique<HV::MessengerUI::MessengerManager>(std::move(host));
}

void Application::UnloadMessenger()
{
    if (m_messenger)
        m_messenger->end();
}

void Application::showSplash()
{
    m_windows.showSplash();
}

void Application::closeSplash()
{
    m_windows.releaseSplash();
    QCoreApplication::processEvents();
}

void Application::releaseMainWindow()
{
    if (m_mainWindow) {
        // A window on its way out no longer drives the session: its late splash, sign-out or
        // quit requests would reach the next sign-in.
        disconnect(m_mainWindow, nullptr, this, nullptr);
        m_mainWindow->close();
        m_mainWindow->deleteLater();
        m_mainWindow = nullptr;
    }
}

void Application::closeLoginDialog()
{
    m_windows.releaseLoginDialog();
}

void Application::closeOTPDialog()
{
    m_windows.releaseOtpDialog();
}

bool Application::isPrivatePc() const
{
    return m_config && m_config->general()->connectionType == 0;
}

QString Application::allowedId() const
{
    if (!isPrivatePc() || !m_config->general()->saveId)
        return {};
    QString id;
    QString credential;
    m_config->getUserAccount(id, credential);
    return id;
}

void Application::resetForcedOut()
{
    m_forcedOut = false;
    m_forcedOutReason = 1;
    m_forcedOutMessage.clear();
}

void Application::onLoginRequested(const QString& id, const QString& pw)
{
    showSplash();
    m_gameDriven = false;
    m_signedIn = false;
    resetForcedOut();
    sendLog(QStringLiteral("login.try"), quarnPath());
    m_config->setUserAccount(id, pw);
    waitCursor();
    WebapiCert::Instance().login(this, "onLoginRes", id, pw, true);
}

void Application::onOtpRequested(const QString& session, const QString& otp)
{
    showSplash();
    waitCursor();
    sendLog(QStringLiteral("login.otp"), quarnPath());
    WebapiCert::Instance().loginOTP(this, "onLoginRes", session, otp);
}

void Application::onLoginAuthCodeRequested(const QString& gameNumber, const QString& memberNo, const QString& authCode,
                                           bool hotSwap)
{
    log(QStringLiteral("Application::signalLoginAuthCode   gameNumber=%1, memberNo=%2, authCode=***, bHotSwap=%3")
            .arg(gameNumber, memberNo, hotSwap ? QStringLiteral("true") : QStringLiteral("false")));
    sendLog(QStringLiteral("client.start"),
            QJsonObject{{QStringLiteral("gameNumber"), gameNumber}, {QStringLiteral("hotSwap"), hotSwap}});
    if (hotSwap) {
        const qint64 current = m_user ? m_user->memberInfo().member_no : 0;
        bool ok = false;
        const qulonglong requested = memberNo.toULongLong(&ok, 10);
        if (!ok || qulonglong(current) != requested) {
            m_gameDriven = false;
            log(QStringLiteral("Application::signalLoginAuthCode   Conflict User, oldMemberNo=%1, new USer=%2")
                    .arg(QString::number(current), memberNo));
            QWidget* parent = m_mainWindow ? m_mainWindow.data() : static_cast<QWidget*>(loginDialog());
            SignInNotices::runBox(tr("Failed to Login."), tr("Another user logged in.\nRetry after logout."), parent,
                   {{1, tr("Confirm")}}, tr("Confirm"));
            return;
        }
    }
    m_gameDriven = true;
    m_handOverGame = hotSwap ? gameNumber : QString();
    // A hot swap leaves the signed-in session as it is until a code of the same member has
    // replaced it; the notice of an earlier forced sign-out stays for the sign-in dialog.
    if (!hotSwap)
        resetForcedOut();
    sendLog(QStringLiteral("login.try"), quarnPath());
    waitCursor();
    // The link names its member; a code of anyone else signs nobody in.
    WebapiCert::Instance().loginAuthCode(this, hotSwap ? "onLoginAuthCodeRes" : "onLoginRes", authCode,
                                         memberNo.toLongLong());
}

void Application::onLoginRes(QString szRes)
{
    const int code = getResultCode(szRes);
    restoreCursor();
    QCoreApplication::processEvents();
    // The reply carries the session's tokens: only its code is logged.
    log(QStringLiteral("Application::onLoginRes   res=%1").arg(code));
    if (code != 0) {
        m_gameDriven = false;
        m_signedIn = false;
        QWidget* parent = nullptr;
        if (isOTPRequired(szRes, m_otpSession)) {
            m_windows.releaseLoginDialog();
            showOTPDialog(m_otpSession);
            parent = otpDialog();
        } else {
            m_windows.releaseOtpDialog();
            showLoginDialog(allowedId(), QString());
            m_config->setUserAccount(allowedId(), QString());
            parent = loginDialog();
        }
        showLoginFailure(szRes, parent);
        return;
    }
    if (!m_gameDriven) {
        QString id;
        QString credential;
        m_config->getUserAccount(id, credential);
        const conf::ConfigGeneral* general = m_config->general();
        if (!general->saveId)
            id.clear();
        if (!general->autologin)
            credential.clear();
        m_config->setUserAccount(id, credential);
        m_config->user()->id = id;
        m_config->user()->credential = credential;
        m_config->save(true);
    }
    m_signedIn = true;
    applyLoginResult(szRes);
    m_windows.releaseLoginDialog();
    m_windows.releaseOtpDialog();
    emit signalLoginSuccess();
}

void Application::onLoginAuthCodeRes(QString szRes)
{
    const int code = getResultCode(szRes);
    restoreCursor();
    QCoreApplication::processEvents();
    log(QStringLiteral("Application::onLoginAuthCodeRes   res=%1").arg(code));
    if (code != 0) {
        // Anyone can hand the client a link: a code that fails leaves the member signed in,
        // with the tokens of the session as they were.
        m_gameDriven = false;
        sendLog(QStringLiteral("login.fail"), QJsonObject{{QStringLiteral("path"), QStringLiteral("quarn")},
                                                          {QStringLiteral("error_code"), code}});
        QWidget* parent = m_mainWindow ? m_mainWindow.data() : static_cast<QWidget*>(loginDialog());
        SignInNotices::runBox(tr("Failed to Login."), tr("The link could not sign in. You are still signed in."), parent,
               {{1, tr("Confirm")}}, tr("Confirm"));
        return;
    }
    m_signedIn = true;
    applyLoginResult(szRes);
    m_windows.releaseLoginDialog();
    // The game handed over for the member already signed in: bring the client to that game.
    if (m_mainWindow && !m_handOverGame.isEmpty()) {
        m_mainWindow->setWindowState((m_mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
        QMetaObject::invokeMethod(m_mainWindow, "onShowGamePage", Qt::QueuedConnection, Q_ARG(QString, m_handOverGame));
    }
}

bool Application::isOTPRequired(const QString& reply, QString& session)
{
    return SignInNotices::isOTPRequired(reply, session);
}

int Application::showLoginFailure(const QString& reply, QWidget* parent)
{
    return SignInNotices::showLoginFailure(reply, parent, m_config.get(), !loginDialog() || loginDialog()->isGoogleChosen());
}

QString Application::applyLoginResult(const QString& reply)
{
    const QJsonObject member =
        replyObject(reply).value(QLatin1String("value")).toObject().value(QLatin1String("member")).toObject();
    const std::string country = member.value(QLatin1String("country_cd")).toString().toStdString();
    // The new record replaces the old one, which goes with it.
    m_user = HvType::UserInfo::create(country);
    m_user->parseMemberInfo(reply.toStdString(), false);
    if (m_gameMap)
        m_gameMap->setMemberNo(m_user->memberInfo().member_no);
    writeSharedUserData();
    RemoteLog::Instance().setUser(QByteArray::number(m_user->memberInfo().member_no));
    sendLog(QStringLiteral("login.success"));
    return QString::fromStdString(m_user->getNickname());
}

void Application::writeSharedUserData()
{
    if (m_sharedUser && m_user)
        m_sharedUser->writeMember(sharedMember(m_user->memberInfo()));
}

void Application::showLoginDialog(QString id, QString pw)
{
    m_windows.showLoginDialog(id, pw);
}

void Application::showOTPDialog(QString szOTPSession)
{
    m_windows.showOTPDialog(szOTPSession);
}

void Application::showDuplicatedLogin(QWidget* parent)
{
    if (!m_forcedOut)
        return;
    const int reason = m_forcedOutReason;
    const QString message = m_forcedOutMessage;
    resetForcedOut();
    SignInNotices::showForcedOut(reason, message, parent);
}

void Application::endSession()
{
    if (!m_signedIn)
        return;
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->hide();
    // The messenger's panels live in the main window: it ends before the window goes.
    UnloadMessenger();
    setActivationWindow(nullptr);
    ProcessController::Instance().disconnectAllGameClients();
    if (m_config)
        m_config->save(true);
    if (m_forcedOut) {
        releaseMainWindow();
        return;
    }
    QString reply;
    if (WebapiCert::Instance().logout(reply) != 0) {
        sendLog(QStringLiteral("logout.fail"));
        return;
    }
    m_signedIn = false;
    releaseMainWindow();
}

void Application::kickUser(int reason, const QString& message)
{
    m_forcedOut = true;
    m_forcedOutReason = reason;
    m_forcedOutMessage = message;
    releaseMainWindow();
    logoutMainwnd();
}

void Application::kickUserFromMessenger()
{
    // Through the command hub, as every other sign-out from elsewhere: it is logged, the games
    // lose their connections, and the main window closes for a new sign-in with the notice.
    CommandFacade::Instance().kickUser(0, QString());
}

bool Application::isPlatformPage(const QUrl& url)
{
    return WebSignOn::isPlatformPage(url);
}

bool Application::gotoURLSSO(QString url)
{
    return WebSignOn::open(url);
}
