#include "application.h"

#include "client/core/desktoplanguage.h"
#include "client/core/platformurl.h"
#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/records/userinfo.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/hvzulocalserver.h"
#include "client/gameinstall/ipc/hvzulocalserverinternal.h"
#include "client/gameinstall/ipc/localchannels.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gameinstall/lobby/pelmarkcontroller.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/imagecache/imgcachemgr.h"
#include "client/mainwindow/mainwindow.h"
#include "client/messengerhost/messengermanager.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/settingsdialog/configdialog.h"
#include "client/signin/logindialog.h"
#include "client/signin/otpdialog.h"
#include "client/webapi/applicationnetwork.h"
#include "client/webapi/environment.h"
#include "client/webapi/loginfailure.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"
#include "client/webapi/webapigame.h"
#include "client/webapi/webapimemo.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/networkerrorbox.h"
#include "client/widgets/onenoticeofakind.h"
#include "client/widgets/qzupopupbox.h"
#include "launcherhooks.h"
#include "mainwindowhost.h"
#include "messenger/core/programfolder.h"
#include "platform/os/cregistry.h"
#include "platform/os/shareduserdata.h"
#include "qgifsplashscreen.h"

#include "platform/localcontrol/heartbeatserver.h"
#include "platform/os/registry.h"
#include "platform/os/webpageopener.h"
#include "platform/os/windowsname.h"

#include <QAbstractNetworkCache>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QTranslator>
#include <QUrlQuery>

namespace {

SharedMember sharedMember(const HvType::MemberInfo& member)
{
    return {member.user_id, member.nickname, member.member_no, member.jid, member.birth_dt};
}

Application* g_application = nullptr;

const QString kTirn7Key = QStringLiteral("Software\\Halvorine\\Tirn7");
const QString kClientServiceCode = QStringLiteral("10008");
const QString kUpdaterProgram = QStringLiteral("hvzu_auto.exe");

QString tirn7Key()
{
    return kTirn7Key + nameSuffix;
}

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

bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The memo kinds follow the notification settings. The memo store asks for them from its
// loader thread, so it reads a copy that the GUI thread replaces whenever the settings may
// have changed, never the settings themselves.
struct MemoKindsSnapshot
{
    QMutex lock;
    MemoKindSettings kinds;
};

MemoKindsSnapshot& memoKinds()
{
    static MemoKindsSnapshot snapshot;
    return snapshot;
}

MemoKindSettings currentMemoKinds()
{
    MemoKindsSnapshot& snapshot = memoKinds();
    QMutexLocker lock(&snapshot.lock);
    return snapshot.kinds;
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

// A modal box of the client: the buttons in the given order, one accent button. A box like one
// already up joins it (-1): each runs its own event loop, so a burst would stack them.
int runBox(const QString& title, const QString& message, QWidget* parent, const QList<LoginFailure::Button>& buttons,
           const QString& defaultButton)
{
    const OneNoticeOfAKind notice(title + QLatin1Char('\n') + message);
    if (!notice.isFirst())
        return -1;
    QZupopupBox box(title, message, parent, true);
    for (const LoginFailure::Button& button : buttons)
        box.addButton(button.id, button.text);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

Application::Application(int& argc, char** argv, StartupValues& startup)
    : QtSingleApplication(argc, argv)
    , m_startup(startup)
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
    readMessengerSwitch();
    readLanguageAndSettings();
    makeGameMap();
    installSessionHooks();
    loadTranslator();
    setFont(QFont(tr("Arial")));
    if (!askNetworkLocation()) {
        onQuit();
        return false;
    }
    connectSignIn();
    m_sharedUser = std::make_unique<SharedUserData>();
    if (m_sharedUser->create())
        m_sharedUser->initialise(environmentCode(environmentName));
    m_sharedUser->setValid(false);
    startLocalServers();
    chooseSignInRoad();
    return true;
}

void Application::readMessengerSwitch()
{
    if (environmentName != QLatin1String("env_live") || !m_startup.messengerEnabled)
        return;
    using quarn::os::Registry;
    if (const std::optional<QString> text = Registry::string(HKEY_CURRENT_USER, tirn7Key(), QStringLiteral("msg")))
        m_startup.messengerEnabled = text->compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
    else if (const std::optional<quint32> number = Registry::dword(HKEY_CURRENT_USER, tirn7Key(), QStringLiteral("msg")))
        m_startup.messengerEnabled = *number != 0;
}

void Application::readLanguageAndSettings()
{
    m_config = std::make_unique<conf::ConfigStore>(m_startup.dataDir);
    m_config->setCredentialFile({&WebapiCert::readCredentialFile, &WebapiCert::writeCredentialFile});
    m_config->general()->lang = DesktopLanguage::code();

    QString registryLanguage;
    CRegistry key;
    if (key.openKey(HKEY_CURRENT_USER, tirn7Key()) && key.queryStringValue(QStringLiteral("defaultLang"), registryLanguage))
        m_languageFromRegistry = true;

    // The registry's language wins for this start only; every other setting still comes
    // from the settings file.
    if (QFileInfo::exists(m_startup.dataDir + conf::ConfigStore::mainFileName()))
        m_config->load(m_startup.dataDir);
    if (m_languageFromRegistry)
        m_config->general()->lang = registryLanguage;
    if (m_config->general()->connectionType != 0) {
        m_config->general()->saveId = false;
        m_config->general()->autologin = false;
    }
}

void Application::loadTranslator()
{
    m_translator = new QTranslator(this);
    const StartupValues& startup = m_startup;
    const QString name = startup.appName + QLatin1Char('_') + startup.languageCode + QStringLiteral(".qm");
    if (!startup.languageCode.isEmpty() && QFileInfo::exists(startup.appDir + name)
        && m_translator->load(startup.appDir + startup.appName.toLower() + QLatin1Char('_') + startup.languageCode
                              + QStringLiteral(".qm"))) {
        installTranslator(m_translator);
        m_chosenLanguage = startup.languageCode;
        installLanguage(m_chosenLanguage);
        return;
    }
    const QString lang = m_config->general()->lang;
    if (m_translator->load(QStringLiteral(":/Language/%2_%1.qm").arg(lang, m_startup.appName.toLower()))) {
        installTranslator(m_translator);
        m_chosenLanguage = lang;
    }
    installLanguage(lang);
}

void Application::installLanguage(const QString& language)
{
    DesktopLanguage::applyFormats(language);
    if (m_qtTranslator)
        removeTranslator(m_qtTranslator);
    delete m_qtTranslator;
    m_qtTranslator = new QTranslator(this);
    if (DesktopLanguage::loadQtTexts(*m_qtTranslator, language))
        installTranslator(m_qtTranslator);
}

bool Application::askNetworkLocation()
{
    using quarn::os::Registry;
    const QStringList names = Registry::valueNames(HKEY_CURRENT_USER, registryRoot);
    if (names.contains(QStringLiteral("ConnTypeSel"), Qt::CaseInsensitive))
        return true;
    QZupopupBox box(tr("Select location type"),
                    tr("Please select your network location type in order to protect your QUARN account. If you are "
                       "using a public PC, you can't use the \"Keep me signed in\" option"),
                    nullptr, true);
    box.addButton(2, tr("private PC"));
    box.addButton(3, tr("public PC"));
    box.setDefaultButton(tr("private PC"));
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const int answer = box.exec();
    conf::ConfigGeneral* general = m_config->general();
    if (answer == 2) {
        general->connectionType = 0;
    } else if (answer == 3) {
        general->connectionType = 1;
        general->saveId = false;
        general->autologin = false;
    } else {
        return false;
    }
    Registry::setString(HKEY_CURRENT_USER, registryRoot, QStringLiteral("ConnTypeSel"),
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    return true;
}

void Application::connectSignIn()
{
    const QString language = m_chosenLanguage;
    const bool fromRegistry = m_languageFromRegistry;
    connect(this, &Application::signalLoginSuccess, this,
            [this, language, fromRegistry] { onLoginSuccess(language, fromRegistry); });
    connect(this, &Application::signalLogin, this, &Application::onLoginRequested);
    connect(this, &Application::signalLoginAuthCode, this, &Application::onLoginAuthCodeRequested);
    connect(this, &Application::signalOTP, this, &Application::onOtpRequested);
    connect(this, &Application::signalLoginRes, this, &Application::onLoginRes);
    connect(&WebapiCert::Instance(), &WebapiCert::providerUnreachable, this,
            [this] { showNetworkErrorBox(m_mainWindow.data()); });
}

void Application::startLocalServers()
{
    // The game channel also receives what a second start hands over.
    m_gameServer = new HVZULocalServer(this, QStringLiteral("hvzu_ipc_server"), m_startup.appDir);
    m_gameServer->setLobby(&PelmarkController::Instance());
    CommandFacade::Instance().setLocalPeers(&LocalChannels::instance());
    CommandFacade::Instance().setHandOverGate(new HandOverGate(this));
    m_gameServer->start();
    m_helperServer = new HVZULocalServerInternal(this, QStringLiteral("hvzu_ipc_server_persistent"));
    m_helperServer->start();
    m_heartbeatServer = new HeartbeatServer(this, QStringLiteral("hvzu_ipc_server_heartbeat"));
    m_heartbeatServer->start();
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

void Application::publishNotificationSettings() const
{
    if (!m_config)
        return;
    const conf::ConfigNoti* noti = m_config->noti();
    MemoKindSettings kinds;
    kinds.notiFollow = noti->notiFollow;
    kinds.notiComment = noti->notiComment;
    kinds.notiFriendRequestIsAccepted = noti->notiFriendRequestIsAccepted;
    kinds.notiLike = noti->notiLike;
    kinds.notiSharePost = noti->notiSharePost;
    kinds.notiPostTag = noti->notiPostTag;
    kinds.notiReplyTag = noti->notiReplyTag;
    kinds.notiUnreadMessage = noti->notiUnreadMessage;
    MemoKindsSnapshot& snapshot = memoKinds();
    QMutexLocker lock(&snapshot.lock);
    snapshot.kinds = kinds;
}

// The parts that cannot name the application object (settings dialogs, install and launch
// code, the web clients) find the session through these; every hook goes through Instance,
// so one that outlives the application answers "nothing there".
void Application::installSessionHooks()
{
    publishNotificationSettings();
    WebapiMemo::setSettingsProvider(&currentMemoKinds);
    ConfigStoreSource::setProvider(&Application::getConfig);
    GameRecordSource::setProvider(&Application::getGameMap);
    SessionContext::Hooks hooks;
    hooks.user = &Application::getUserInfo;
    hooks.signedIn = [] { return g_application && g_application->m_signedIn; };
    hooks.config = &Application::getConfig;
    hooks.gameRecord = [](const QString& gameCode) { return Application::getGameMap().value(gameCode, nullptr); };
    hooks.writeSharedUserData = [] {
        if (g_application)
            g_application->writeSharedUserData();
    };
    hooks.refreshGameMap = [] {
        if (g_application)
            g_application->loadGameMap();
    };
    hooks.refreshPlayLogs = [] {
        QString logs;
        if (g_application && g_application->m_gameMap
            && WebapiGame::Instance().getGameLogs(SessionContext::memberNoText(), logs) == 0)
            g_application->onGameLogRes(logs);
    };
    hooks.recordKick = [](bool showNotice, int reason, const QString& message) {
        if (g_application)
            g_application->recordKick(showNotice, reason, message);
    };
    hooks.heartbeatServer = []() -> HeartbeatServer* {
        return g_application ? g_application->m_heartbeatServer : nullptr;
    };
    SessionContext::install(std::move(hooks));
    LauncherHooks::install(m_startup);
}

void Application::removeSessionHooks()
{
    LauncherHooks::remove();
    SessionContext::reset();
    GameRecordSource::setProvider({});
    ConfigStoreSource::setProvider({});
    WebapiMemo::setSettingsProvider({});
    GameLibrarySource::setGameMap(nullptr);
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
    QString rest = url;
    const QString prefix = schemeName + QStringLiteral("://");
    if (rest.startsWith(prefix, Qt::CaseInsensitive))
        rest = rest.mid(prefix.size());
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    GameLogin login{parts.value(1), parts.value(2), parts.mid(3).join(QLatin1Char('/'))};
    if (!isDigits(login.gameNumber) || !isDigits(login.memberNo) || login.authCode.isEmpty()
        || login.authCode.size() > kMaxAuthCodeLength)
        return std::nullopt;
    return login;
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
    if (m_gameServer) {
        m_gameServer->end();
        m_gameServer->deleteLater();
        m_gameServer = nullptr;
    }
    releaseAll();
    releaseLoginDialog();
    releaseOtpDialog();
    releaseSplash();
    removeSessionHooks();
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
    delete m_configDialog.data();
    m_config.reset();
    m_quitting = false;
}

LoginDialog* Application::loginDialog() const
{
    return m_loginDialog;
}

OTPDialog* Application::otpDialog() const
{
    return m_otpDialog;
}

QGifSplashScreen* Application::splash() const
{
    return m_splash;
}

ConfigDialog* Application::configDialog() const
{
    return m_configDialog;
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
    CRegistry key;
    QString installedText;
    if (!key.openKey(HKEY_CURRENT_USER, registryRoot) || !key.queryStringValue(QStringLiteral("main_version"), installedText))
        return false;
    bool number = false;
    int installed = installedText.toInt(&number, 10);
    if (!number)
        installed = 0;
    if (m_startup.forceTargetVersion >= 1)
        return !(installed > 0 && installed >= m_startup.forceTargetVersion);
    return !liveVersionAtLeast(installed, installedText);
}

bool Application::liveVersionAtLeast(int installed, const QString& installedText)
{
    std::string reply;
    const int code = CSingleton<WebapiGame>::Instance().getLiveVersion(kClientServiceCode.toStdString(),
                                                                       installedText.toStdString(), reply);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply), &error);
    const QJsonObject value = document.object().value(QLatin1String("value")).toObject();
    const bool known = code == 0 && error.error == QJsonParseError::NoError && value.contains(QLatin1String("live_version"));
    if (!known) {
        // Without the updater a 1722 would only end this run, and the next start the same way.
        return !QFileInfo::exists(m_startup.appDir + localProgramName(kUpdaterProgram));
    }
    const int live = value.value(QLatin1String("live_version")).toVariant().toInt();
    return live > 0 && installed > 0 && installed >= live;
}

void Application::onLoginSuccess(const QString& language, bool languageFromRegistry)
{
    releaseLoginDialog();
    releaseOtpDialog();
    CSingleton<WebapiUserinfo>::Instance().setLanguageCode(language);
    showSplash();
    if (languageFromRegistry) {
        CRegistry key;
        if (key.openKey(HKEY_CURRENT_USER, tirn7Key()))
            key.deleteValue(QStringLiteral("defaultLang"));
    }
    loadMessenger();
    _initMainWindow(m_splash);
    if (auto* window = qobject_cast<MainWindow*>(m_mainWindow.data()))
        window->showMainWindow(true);
}

void Application::_initMainWindow(QGifSplashScreen* splash)
{
    if (splash)
        m_splash = splash;
    if (m_splash) {
        m_splash->showMessage(tr("Loading"), QColor(QStringLiteral("#ffffff")));
        m_splash->show();
    }
    QCoreApplication::processEvents();
    emit signalMainWindowRequested();
    if (m_mainWindow) {
        if (auto* window = qobject_cast<MainWindow*>(m_mainWindow.data()))
            QTimer::singleShot(100, window, &MainWindow::eventFullyLoadedMainWindow);
        return;
    }
    m_mainWindow = MainWindowHost::create(this, m_startup, m_splash);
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
    if (m_translator) {
        removeTranslator(m_translator);
        delete m_translator;
    }
    m_translator = new QTranslator(this);
    const QString lang = m_config ? m_config->general()->lang : QString();
    if (m_translator->load(QStringLiteral(":/Language/%2_%1.qm").arg(lang, m_startup.appName.toLower()))) {
        installTranslator(m_translator);
        installLanguage(lang);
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
    if (m_configDialog) {
        m_configDialog->setPageIndex(nStartPage);
        return;
    }
    m_configDialog = new ConfigDialog(m_startup, m_config.get(), m_mainWindow);
    m_configDialog->setModal(false);
    connect(m_configDialog, &QDialog::finished, this, &Application::onFinishConfig);
    m_configDialog->updatePage();
    m_configDialog->setPageIndex(nStartPage);
    m_configDialog->setWindowState(m_configDialog->windowState() & ~Qt::WindowMinimized);
    m_configDialog->show();
    m_configDialog->activateWindow();
    m_configDialog->raise();
}

void Application::showConfig()
{
    showConfig(0);
}

void Application::closeConfig()
{
    if (m_configDialog) {
        m_configDialog->hide();
        m_configDialog->reject();
    }
}

void Application::onFinishConfig()
{
    // OK may have changed what the memo store asks for.
    publishNotificationSettings();
    if (m_configDialog) {
        m_configDialog->deleteLater();
        m_configDialog = nullptr;
    }
}

void Application::onQuit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    releaseLoginDialog();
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
    host.language = m_chosenLanguage;
    host.games = &Application::getGameMap;
    host.duplicateLogin = [] {
        if (g_application)
            g_application->kickUserFromMessenger();
    };
    host.gameServer = []() -> HVZULocalServer* { return g_application ? g_application->m_gameServer : nullptr; };
    m_messenger = std::make_unique<HV::MessengerUI::MessengerManager>(std::move(host));
}

void Application::UnloadMessenger()
{
    if (m_messenger)
        m_messenger->end();
}

void Application::showSplash()
{
    if (!m_splash) {
        m_splash = new QGifSplashScreen();
        QFont font(tr("Arial"), 13, QFont::Bold, false);
        m_splash->setFont(font);
        m_splash->setGif(QStringLiteral(":/MainWindow/resource/main/splash.gif"));
    }
    QCoreApplication::processEvents();
}

void Application::closeSplash()
{
    releaseSplash();
    QCoreApplication::processEvents();
}

void Application::releaseSplash()
{
    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

void Application::releaseLoginDialog()
{
    // Released later, not at once: the dialog may be below us on the stack (its click
    // handler, the social road's modal window).
    if (m_loginDialog) {
        m_loginDialog->hide();
        m_loginDialog->accept();
        m_loginDialog->deleteLater();
        m_loginDialog = nullptr;
        setActivationWindow(nullptr);
    }
}

void Application::releaseOtpDialog()
{
    if (m_otpDialog) {
        m_otpDialog->hide();
        m_otpDialog->accept();
        m_otpDialog->deleteLater();
        m_otpDialog = nullptr;
        setActivationWindow(nullptr);
    }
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
    releaseLoginDialog();
}

void Application::closeOTPDialog()
{
    releaseOtpDialog();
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
            QWidget* parent = m_mainWindow ? m_mainWindow.data() : static_cast<QWidget*>(m_loginDialog.data());
            runBox(tr("Failed to Login."), tr("Another user logged in.\nRetry after logout."), parent,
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
            releaseLoginDialog();
            showOTPDialog(m_otpSession);
            parent = m_otpDialog;
        } else {
            releaseOtpDialog();
            showLoginDialog(allowedId(), QString());
            m_config->setUserAccount(allowedId(), QString());
            parent = m_loginDialog;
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
    releaseLoginDialog();
    releaseOtpDialog();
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
        QWidget* parent = m_mainWindow ? m_mainWindow.data() : static_cast<QWidget*>(m_loginDialog.data());
        runBox(tr("Failed to Login."), tr("The link could not sign in. You are still signed in."), parent,
               {{1, tr("Confirm")}}, tr("Confirm"));
        return;
    }
    m_signedIn = true;
    applyLoginResult(szRes);
    releaseLoginDialog();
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
    session.clear();
    const int code = getResultCode(reply);
    if (code == 910) {
        const QJsonObject object = replyObject(reply);
        if (object.contains(QLatin1String("value")))
            session = object.value(QLatin1String("value")).toVariant().toString();
        return !session.isEmpty();
    }
    return code == 912;
}

int Application::showLoginFailure(const QString& reply, QWidget* parent)
{
    const int code = getResultCode(reply);
    if (code == 0)
        return 0;
    sendLog(QStringLiteral("login.fail"),
            QJsonObject{{QStringLiteral("path"), QStringLiteral("quarn")}, {QStringLiteral("error_code"), code}});
    QString savedId;
    QString savedCredential;
    m_config->getUserAccount(savedId, savedCredential);
    const bool google = !m_loginDialog || m_loginDialog->isGoogleChosen();
    const LoginFailure failure = LoginFailure::forReply(reply, code, google, savedId);
    if (failure.showsBox) {
        const int answer = runBox(failure.title, failure.message, parent, failure.buttons, failure.defaultButton);
        const QString page = failure.pageAfter(answer);
        if (!page.isEmpty())
            QDesktopServices::openUrl(QUrl(page));
    }
    QString logoutReply;
    WebapiCert::Instance().logout(logoutReply);
    return code;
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
    releaseSplash();
    QCoreApplication::processEvents();
    if (!m_loginDialog) {
        m_loginDialog = new LoginDialog(id, pw);
        connect(m_loginDialog, &LoginDialog::signInRequested, this, &Application::signalLogin);
        connect(m_loginDialog, &LoginDialog::noticesDue, this,
                [this, dialog = m_loginDialog.data()] { showDuplicatedLogin(dialog); });
        m_loginDialog->setSocialReplyHandler([application = QPointer<Application>(this)](const QString& reply) {
            if (application)
                emit application->signalLoginRes(reply);
        });
        connect(this, &Application::signalCloseLoginDialog, this, &Application::closeLoginDialog, Qt::UniqueConnection);
        connect(m_loginDialog, &QDialog::rejected, this, &Application::onQuit);
    }
    setActivationWindow(m_loginDialog);
    emit m_loginDialog->setEnable(true);
    bringToFront(m_loginDialog);
}

void Application::showOTPDialog(QString szOTPSession)
{
    releaseSplash();
    QCoreApplication::processEvents();
    if (!m_otpDialog) {
        m_otpDialog = new OTPDialog(szOTPSession);
        connect(m_otpDialog, &OTPDialog::otpEntered, this, &Application::signalOTP);
        connect(m_otpDialog, &QDialog::rejected, this, [this] {
            releaseOtpDialog();
            showLoginDialog(allowedId(), QString());
        });
    }
    setActivationWindow(m_otpDialog);
    m_otpDialog->clearInput();
    m_otpDialog->setInputEnabled(true);
    bringToFront(m_otpDialog);
}

void Application::showDuplicatedLogin(QWidget* parent)
{
    if (!m_forcedOut)
        return;
    const int reason = m_forcedOutReason;
    const QString message = m_forcedOutMessage;
    resetForcedOut();
    QString title;
    QString text;
    if (reason == 0) {
        title = tr("Duplicated Login");
        text = tr("Current ID is already logged in.");
    } else {
        if (message.isEmpty())
            return;
        title = tr("TIRN7");
        text = message;
    }
    QCoreApplication::processEvents();
    QZupopupBox box(title, text, parent, true);
    box.addButton(1, tr("Ok"));
    box.setDefaultButton(tr("Ok"));
    if (parent)
        parent->raise();
    box.raise();
    box.exec();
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
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    const ServiceEnvironment& e = serviceEnvironment();
    const QStringList pages{e.webHomeUrl,        e.webTimelineUrl,       e.memberFindIdUrl,   e.memberFindPwdUrl,
                            e.memberRegisterUrl, e.memberInfoUrl,        e.memberBlockUrl,    e.memberVerifyUrl,
                            e.memberLoginUrl,    e.memberWithdrawCancelUrl, e.memberSnsRegisterUrl,
                            e.memberAuthenticatorUrl, e.memberLauncherLoginUrl, e.billCashHistoryUrl,
                            e.billFillUpUrl,     e.supportUrl,           e.helpCentreUrl,     e.duskhammerHomeUrl};
    for (const QString& page : pages) {
        const QUrl known(page);
        if (!known.host().isEmpty() && known.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && known.port(-1) == url.port(-1))
            return true;
    }
    return false;
}

bool Application::gotoURLSSO(QString url)
{
    const ServiceEnvironment& e = serviceEnvironment();
    const QUrl target(url);
    if (!isPlatformPage(target) || !isPlatformPage(QUrl(e.memberLauncherLoginUrl)))
        return false;
    QString reply;
    if (WebapiCert::Instance().requestApplicationToken(e.webAppKey, e.webAppSecret, reply) != 0)
        return false;
    AuthToken token;
    token.accessToken.clear();
    token.refreshToken.clear();
    token.expireIn = 3600;
    if (!parseTokenReply(reply, token))
        return false;
    if (token.accessToken.split(QLatin1Char('.'), Qt::KeepEmptyParts).size() < 3)
        return false;
    // The browser's command line and history are readable by others: the page address carries
    // a code the site takes once and only for a short while, never the token itself.
    const QString code = WebapiCert::Instance().requestWebSignInCode(token.accessToken);
    if (code.isEmpty())
        return false;
    QUrl page(e.memberLauncherLoginUrl);
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    query.addQueryItem(QStringLiteral("redirect_url"), QString::fromLatin1(QUrl::toPercentEncoding(url)));
    page.setQuery(query);
    return QDesktopServices::openUrl(page);
}
