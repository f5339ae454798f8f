#include "application.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/records/userinfo.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/gameinstall/hub/commandfacade.h"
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
#include "client/webapi/trustedcertificates.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/networkerrorbox.h"
#include "gameloginlink.h"
#include "leftoverpages.h"
#include "mainwindowhost.h"
#include "platform/os/shareduserdata.h"
#include "qgifsplashscreen.h"
#include "platform/os/webpageopener.h"
#include "sessionhooks.h"
#include "signinnotices.h"
#include "terminationsignals.h"
#include "updatecheck.h"
#include "websignon.h"

#include <QEventLoop>
#include <QIcon>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

Application* g_application = nullptr;

void sendLog(const QString& action, const QJsonObject& info = QJsonObject())
{
    RemoteLog::Instance().sendLog(action, info);
}

void log(const QString& line)
{
    writeTextLog(line);
}

} // namespace

Application::Application(int& argc, char** argv, StartupValues& startup)
    : QtSingleApplication(argc, argv)
    , m_startup(startup)
    , m_language(this, startup)
    , m_windows(*this)
    , m_signIn(*this)
    , m_sessionEnd(*this)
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
    // Pages may carry a one-time sign-in code: none of them goes on an opener's command line,
    // and none that a killed run left behind stays.
    LeftoverPages::remove();
    (new WebPageOpener(this))->installForWebPages();
    // An end asked for by a signal is a quit like any other, so that the pages go too.
    connect(new TerminationSignals(this), &TerminationSignals::requested, this, [this] { onQuit(); });
    if (argc > 1)
        CommandFacade::Instance().setPendingDeleteCommand(QString::fromLocal8Bit(argv[1]));
    m_language.readMessengerSwitch();
    m_config = m_language.readLanguageAndSettings();
    makeGameMap();
    SessionHooks::install(m_startup, m_config.get());
    m_language.loadTranslator(m_config->general()->lang);
    setFont(QFont(tr("Arial")));
    if (!LanguageSettings::isNetworkLocationAnswered() && !settleStart())
        return false;
    if (!m_language.askNetworkLocation(*m_config)) {
        onQuit();
        return false;
    }
    connectSignIn();
    m_signIn.chooseSignInRoad();
    return true;
}

bool Application::settleStart()
{
    if (m_startSettled)
        return !m_quitting;
    m_startSettled = true;
    // Loading Qt's OpenSSL and reading the authorities' file before the first window would only
    // slow it down, even on a thread of its own (the two compete for the dynamic linker); every
    // request that needs them waits for them in trustedSslConfiguration().
    startInstallingTrustedCertificates();
    // A window just shown goes to the display now, not after the work below.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The block the games read the member from is written only after a sign-in, which no road
    // starts before this point.
    makeSharedUserData();
    // Every size the icon holds is decoded for the window manager; the windows shown so far get
    // it as well.
    setWindowIcon(QIcon(QStringLiteral(":/MainWindow/resource/main/HVZU.ico")));
    // The sign-in requests' object makes two network managers and with them Qt's bearer
    // plugins: for after the window too. No request runs before this point on any road.
    connect(&WebapiCert::Instance(), &WebapiCert::providerUnreachable, this,
            [this] { showNetworkErrorBox(m_mainWindow.data()); });
    // Made here, on this thread, not by the check's: loading Qt's bearer plugins with it is for
    // after the window is up.
    getNetworkAccessManager();
    sendLog(QStringLiteral("client.start"));
    if (isUpdateNeeded()) {
        log(QStringLiteral("Application::Application   Need to update quarn.exe"));
        m_quitting = true;
        m_exitCode = 1722;
        QCoreApplication::exit(1722);
        return false;
    }
    m_servers.start(this, m_startup.appDir);
    return true;
}

void Application::makeSharedUserData()
{
    m_sharedUser = std::make_unique<SharedUserData>();
    if (m_sharedUser->create())
        m_sharedUser->initialise(environmentCode(environmentName));
    m_sharedUser->setValid(false);
}

void Application::connectSignIn()
{
    const QString language = m_language.chosenLanguage();
    const bool fromRegistry = m_language.isLanguageFromRegistry();
    connect(this, &Application::signalLoginSuccess, this,
            [this, language, fromRegistry] { onLoginSuccess(language, fromRegistry); });
    connect(this, &Application::signalLogin, this,
            [this](const QString& id, const QString& pw) { m_signIn.onLoginRequested(id, pw); });
    connect(this, &Application::signalLoginAuthCode, this,
            [this](const QString& gameNumber, const QString& memberNo, const QString& authCode, bool hotSwap) {
                m_signIn.onLoginAuthCodeRequested(gameNumber, memberNo, authCode, hotSwap);
            });
    connect(this, &Application::signalOTP, this,
            [this](const QString& session, const QString& otp) { m_signIn.onOtpRequested(session, otp); });
    connect(this, &Application::signalLoginRes, this, &Application::onLoginRes);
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

std::optional<Application::GameLogin> Application::parseGameLogin(const QString& url)
{
    return GameLoginLink::parse(url);
}

Application::~Application()
{
    if (g_application != this)
        return;
    m_sessionEnd.tearDown();
    g_application = nullptr;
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
    // Only the application's thread makes it; other threads find it made or do without.
    if (!g_application->m_networkManager && QThread::currentThread() == g_application->thread())
        g_application->m_networkManager = new QNetworkAccessManager(g_application);
    return g_application->m_networkManager;
}

bool Application::isUpdateNeeded()
{
    // The check waits for its answer on a thread of its own: the window already shown keeps
    // drawing meanwhile, and the member's input waits for the decision.
    bool needed = false;
    QEventLoop loop;
    const std::unique_ptr<QThread> check(
        QThread::create([&needed, startup = &m_startup] { needed = UpdateCheck(*startup).isUpdateNeeded(); }));
    connect(check.get(), &QThread::finished, &loop, &QEventLoop::quit);
    check->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    check->wait();
    return needed;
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

HV::MessengerUI::MessengerManager* Application::getMessengerManager()
{
    return g_application ? g_application->m_messenger.get() : nullptr;
}

void Application::loadMessenger()
{
    if (m_messenger || !m_startup.messengerEnabled)
        return;
    HV::MessengerUI::MessengerManager::Host host;
    // The messenger keeps its files beside the client's own.
    host.library = [folder = m_startup.appDir] {
        QString error;
        auto library = HV::MessengerUI::MessengerManager::loadLibrary(folder, &error);
        if (!library) {
            qWarning("The messenger cannot start: %s", qUtf8Printable(error));
            log(QStringLiteral("The messenger cannot start: ") + error);
        }
        return library;
    };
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

bool Application::isOTPRequired(const QString& reply, QString& session)
{
    return SignInNotices::isOTPRequired(reply, session);
}

int Application::showLoginFailure(const QString& reply, QWidget* parent)
{
    return SignInNotices::showLoginFailure(reply, parent, m_config.get(), !loginDialog() || loginDialog()->isGoogleChosen());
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

void Application::onLoginRes(QString szRes)
{
    m_signIn.onLoginRes(szRes);
}

void Application::onLoginAuthCodeRes(QString szRes)
{
    m_signIn.onLoginAuthCodeRes(szRes);
}

QString Application::applyLoginResult(const QString& reply)
{
    return m_signIn.applyLoginResult(reply);
}

void Application::endSession()
{
    m_sessionEnd.endSession();
}

void Application::kickUser(int reason, const QString& message)
{
    m_sessionEnd.kickUser(reason, message);
}

void Application::logoutMainwnd()
{
    m_sessionEnd.logoutMainwnd();
}

void Application::onQuit()
{
    m_sessionEnd.onQuit();
}

void Application::releaseAll()
{
    m_sessionEnd.releaseAll();
}
