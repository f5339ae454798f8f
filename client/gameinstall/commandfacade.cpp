#include "commandfacade.h"

#include "gamemanifest.h"
#include "gamesocketcontroller.h"
#include "hvzulocalserverinternal.h"
#include "installedgames.h"
#include "ipcrecords.h"
#include "processcontroller.h"
#include "sessioncontext.h"
#include "soundeffect.h"

#include "client/core/gamedata.h"
#include "client/core/platformurl.h"
#include "client/core/qtsingleapplication.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/core/userinfo.h"
#include "client/settings/configstore.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/qzupopupbox.h"

#include "platform/localcontrol/heartbeatserver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QStringList>
#include <QUrl>

#include <string>

namespace {

const QString kApplicationName = QStringLiteral("QtSingleApplication");
const QString kMainWindowName = QStringLiteral("MainWindow");
constexpr int kTokenBytes = IpcTokenSet::kTokenField - 1;
constexpr int kToastMs = 3000;
constexpr int kSettingsStartPage = 2;

bool isDigits(const QString& text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A reply of the token services: "value" with the tokens, the lifetime and maybe the game.
void readTokenReply(const QString& reply, IpcTokenSet& tokens, int* gameNumber)
{
    const QJsonDocument json = QJsonDocument::fromJson(reply.toUtf8());
    if (!json.isObject())
        return;
    const QJsonObject value = json.object().value(QLatin1String("value")).toObject();
    if (value.contains(QLatin1String("access_token")))
        tokens.accessToken = value.value(QLatin1String("access_token")).toString().toUtf8().left(kTokenBytes);
    if (value.contains(QLatin1String("refresh_token")))
        tokens.refreshToken = value.value(QLatin1String("refresh_token")).toString().toUtf8().left(kTokenBytes);
    if (value.contains(QLatin1String("expire_in")))
        tokens.lifetime = value.value(QLatin1String("expire_in")).toVariant().toInt();
    if (gameNumber && value.contains(QLatin1String("game_no")) && !value.value(QLatin1String("game_no")).isNull())
        *gameNumber = value.value(QLatin1String("game_no")).toVariant().toInt();
}

QString withTrailingSlash(QString address)
{
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

} // namespace

CommandFacade::CommandFacade() = default;

CommandFacade::~CommandFacade() = default;

void CommandFacade::registerObject(QObject* object, const QString& name)
{
    QMutexLocker locker(&m_targetLock);
    if (name == kMainWindowName)
        m_mainWindow = object;
    else if (name == kApplicationName)
        m_application = object;
}

void CommandFacade::unregisterObject(const QString& name)
{
    QMutexLocker locker(&m_targetLock);
    if (name == kMainWindowName)
        m_mainWindow = nullptr;
    else if (name == kApplicationName)
        m_application = nullptr;
}

QObject* CommandFacade::applicationTarget() const
{
    QMutexLocker locker(&m_targetLock);
    return m_application;
}

QObject* CommandFacade::mainWindowTarget() const
{
    QMutexLocker locker(&m_targetLock);
    return m_mainWindow;
}

bool CommandFacade::invokeOnMainWindow(const char* member, QGenericArgument a0, QGenericArgument a1)
{
    QObject* window = mainWindowTarget();
    return window && QMetaObject::invokeMethod(window, member, Qt::DirectConnection, a0, a1);
}

bool CommandFacade::invokeOnApplication(const char* member, QGenericArgument a0)
{
    QObject* application = applicationTarget();
    return application && QMetaObject::invokeMethod(application, member, Qt::DirectConnection, a0);
}

void CommandFacade::setPendingDeleteCommand(const QString& commandLine)
{
    if (commandLine.contains(QStringLiteral("%1://deletegame/").arg(schemeName), Qt::CaseSensitive))
        m_pendingCommand = commandLine;
}

void CommandFacade::runPendingCommand()
{
    const QString command = m_pendingCommand;
    m_pendingCommand.clear();
    if (!command.isEmpty())
        parsingProtocolHandlerCommand(command, Source::Pending);
}

void CommandFacade::setConfigUpdateHandler(std::function<void()> handler)
{
    m_configUpdateHandler = std::move(handler);
}

void CommandFacade::responseConfigUpdate()
{
    if (m_configUpdateHandler)
        m_configUpdateHandler();
}

void CommandFacade::setHeartbeatServer(HeartbeatServer* server)
{
    m_heartbeatServer = server;
}

HeartbeatServer* CommandFacade::heartbeatServer() const
{
    return m_heartbeatServer;
}

void CommandFacade::setGameDeleter(std::function<void(const QString&)> deleter)
{
    m_gameDeleter = std::move(deleter);
}

void CommandFacade::activateApplication()
{
    if (auto* application = qobject_cast<QtSingleApplication*>(applicationTarget()))
        application->activateWindow();
}

void CommandFacade::parsingProtocolHandlerCommand(const QString& url, Source source)
{
    if (forceLog)
        writeTextLog(QStringLiteral("CommandFacade::parsingProtocolHandlerCommand  command=\"%1\"")
                         .arg(PlatformUrl::forLog(url)));
    if (url.isEmpty()) {
        activateApplication();
        return;
    }
    if (!applicationTarget())
        return;
    if (const auto command = splitCommand(url))
        execute(*command, source);
}

void CommandFacade::execute(const ProtocolCommand& command, Source source)
{
    const QString& name = command.command;
    const bool signedIn = SessionContext::isSignedIn();
    if (name == QLatin1String("openurl")) {
        if (signedIn)
            openWebAddress(command.argument);
    } else if (name == QLatin1String("run")) {
        startGameLogin(command.argument);
    } else if (name == QLatin1String("deletegame")) {
        if (signedIn)
            deleteGame(command.argument);
    } else if (name == QLatin1String("showconfig")) {
        invokeOnApplication("showConfig", Q_ARG(int, kSettingsStartPage));
    } else if (name == QLatin1String("kickuser")) {
        // Anyone can hand over a URL; only the platform's push channel may end the session.
        if (!signedIn)
            return;
        if (source != Source::Push) {
            qWarning("CommandFacade   a sign-out URL that did not come from the platform is ignored");
            return;
        }
        const KickRequest kick = kickRequest(command.argument == name ? QString() : command.argument);
        kickUser(kick.reason, kick.message);
    } else if (name == QLatin1String("rfmemberinfo")) {
        if (signedIn)
            refreshMemberInfo();
    }
    // "reload", "jsfn", "openmygame", "appinstall", "rfwebauth", "rfzucash", "searchhashtag" and
    // "rfgamecontent" are known and do nothing; unknown commands do nothing either.
}

std::optional<QUrl> CommandFacade::webAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

void CommandFacade::openWebAddress(const QString& text)
{
    const auto url = webAddress(text);
    if (!url) {
        qWarning("CommandFacade   only web addresses are opened");
        return;
    }
    QDesktopServices::openUrl(*url);
}

void CommandFacade::startGameLogin(const QString& argument)
{
    const auto request = runRequest(argument);
    if (!request)
        return;
    runGameCode = request->gameNumber;
    QObject* application = applicationTarget();
    if (application)
        QMetaObject::invokeMethod(application, "signalLoginAuthCode", Qt::DirectConnection,
                                  Q_ARG(QString, request->gameNumber), Q_ARG(QString, request->memberNo),
                                  Q_ARG(QString, request->authCode), Q_ARG(bool, SessionContext::isSignedIn()));
}

void CommandFacade::deleteGame(const QString& gameCode)
{
    if (!isGameCode(gameCode))
        return;
    if (GameSocketController::Instance().isGameRunning(gameCode)) {
        QZupopupBox box(QObject::tr("Delete game"),
                        QObject::tr("The game is running. Please try again after you exit the game completely."),
                        qobject_cast<QWidget*>(mainWindowTarget()), true);
        box.addButton(1, QObject::tr("Yes"));
        box.setDefaultButton(QObject::tr("Yes"));
        box.exec();
        return;
    }
    if (m_deleteInProgress)
        return;
    m_deleteInProgress = true;
    // A delete request may come from anywhere, so the member always confirms it.
    int answer = 0;
    {
        QZupopupBox box(QObject::tr("Delete game"), QObject::tr("Do you want to delete game?"),
                        qobject_cast<QWidget*>(mainWindowTarget()), true);
        box.addButton(1, QObject::tr("Yes"));
        box.addButton(0, QObject::tr("No"));
        box.setDefaultButton(QObject::tr("Yes"));
        answer = box.exec();
    }
    if (answer == 1 && m_gameDeleter) {
        m_gameDeleter(gameCode);
        invokeOnMainWindow("onDeleteGame", Q_ARG(QString, gameCode));
    }
    m_deleteInProgress = false;
}

void CommandFacade::kickUser(int reason, const QString& message)
{
    if (forceLog)
        writeTextLog(QStringLiteral("CommandFacade::kickUser   kur=%1, msg=%2")
                         .arg(reason == 0 ? QStringLiteral("KUR_DuplicatedLogin") : QStringLiteral("KUR_Etc"),
                              PlatformUrl::forLog(message)));
    ProcessController::Instance().disconnectAllGameClients();
    if (!mainWindowTarget())
        return;
    const bool maintenance = message.compare(QLatin1String("maintenance"), Qt::CaseInsensitive) == 0;
    SessionContext::recordKick(!maintenance, reason, message);
    invokeOnMainWindow("closeMainWindow");
    invokeOnMainWindow(maintenance ? "signalQuit" : "logoutRequired");
}

int CommandFacade::parseGameAuthTokenRes(const QString& appKey, const QString& appSecret, IpcTokenSet& tokens,
                                         int& gameNumber)
{
    if (appKey.isEmpty() || appSecret.isEmpty())
        return -1;
    QString reply;
    const int result = WebapiCert::Instance().requestApplicationToken(appKey, appSecret, reply);
    if (result != 0)
        return result;
    readTokenReply(reply, tokens, &gameNumber);
    return 0;
}

int CommandFacade::parseAuthTokenRes(const QString& appKey, const QString& appSecret, const QString& refreshToken,
                                     IpcTokenSet& tokens)
{
    if (appKey.isEmpty() || appSecret.isEmpty())
        return -1;
    QString reply;
    const int result = WebapiCert::Instance().requestRefreshToken(appKey, appSecret, refreshToken, reply);
    if (result != 0)
        return result;
    readTokenReply(reply, tokens, nullptr);
    return 0;
}

HvType_Game::GameInstallInfo CommandFacade::syncInstalledGameInfo(const QString& gameCode)
{
    return InstalledGames::sync(gameCode);
}

QString CommandFacade::getGameManifestPath(const QString& gameCode)
{
    return GameManifest::path(gameCode);
}

void CommandFacade::onRefreshToken(const QString& accessToken)
{
    if (!applicationTarget())
        return;
    if (HVZULocalServerInternal* server = HVZULocalServerInternal::instance())
        server->broadcastAccessToken(accessToken);
}

void CommandFacade::onMessengerNotify(const QString& senderId, const QString& nickname, qint64 timeSecs)
{
    const conf::ConfigStore* config = SessionContext::config();
    if (!config || !config->noti()->notiFriendRequest)
        return;
    QString name = nickname;
    if (name.isEmpty()) {
        QString image;
        WebapiUserinfo::Instance().getMemberProfile(senderId, name, image);
    }
    QObject* window = mainWindowTarget();
    if (window) {
        QMetaObject::invokeMethod(window, "addFriendRequest", Qt::DirectConnection, Q_ARG(QString, senderId),
                                  Q_ARG(QString, name), Q_ARG(qint64, timeSecs));
        if (auto* widget = qobject_cast<QWidget*>(window))
            QApplication::alert(widget, 0);
    }
    if (config->noti()->notiSound)
        playSoundEffect(QStringLiteral(":/MIRT/resource/sound/receive_notice.wav"), 0.5);
}

void CommandFacade::changeNickname(const QString& nickname)
{
    if (HvType::UserInfo* member = SessionContext::user())
        member->setNickname(nickname.toStdString());
    invokeOnMainWindow("signalChangedUserName", Q_ARG(QString, nickname));
}

void CommandFacade::changeProfileImage(const QString& address)
{
    if (HvType::UserInfo* member = SessionContext::user())
        member->setProfileImage(address.toStdString());
    invokeOnMainWindow("signalChangedUserImage", Q_ARG(QString, address));
}

bool CommandFacade::refreshMemberInfo()
{
    std::string reply;
    if (WebapiUserinfo::Instance().getMemberInfo(reply) != 0)
        return false;
    HvType::UserInfo* member = SessionContext::user();
    if (!member || member->parseMemberInfo(reply, true) != 0)
        return false;
    SessionContext::writeSharedUserData();
    return true;
}

void CommandFacade::notifyGameMaintenance(const QString& gameCode)
{
    invokeOnMainWindow("onGameMaintenance", Q_ARG(QString, gameCode));
}

void CommandFacade::showToast(const QString& title, const QString& text, const QString& link)
{
    QObject* window = mainWindowTarget();
    if (!window)
        return;
    const conf::ConfigStore* config = SessionContext::config();
    if (config && config->noti()->dontDisturbFullScreen) {
        bool fullScreen = false;
        QMetaObject::invokeMethod(window, "isFullScreenAppActive", Qt::DirectConnection, Q_RETURN_ARG(bool, fullScreen));
        if (fullScreen)
            return;
    }
    QMetaObject::invokeMethod(window, "showNotify", Qt::DirectConnection, Q_ARG(QString, title), Q_ARG(QString, text),
                              Q_ARG(QString, link), Q_ARG(int, kToastMs));
}

void CommandFacade::requestMemoCount(qint64 memberNo)
{
    // The notification loader calls from its own thread: the window is only reached on its own.
    if (QObject* window = mainWindowTarget())
        QMetaObject::invokeMethod(window, "requestMemoCount", Qt::QueuedConnection, Q_ARG(qint64, memberNo));
}

void CommandFacade::requestMemoList(qint64 memberNo, int first, int count)
{
    if (QObject* window = mainWindowTarget())
        QMetaObject::invokeMethod(window, "requestMemoList", Qt::QueuedConnection, Q_ARG(qint64, memberNo),
                                  Q_ARG(int, first), Q_ARG(int, count));
}

void CommandFacade::gotoURLSSO(const QString& address)
{
    invokeOnApplication("gotoURLSSO", Q_ARG(QString, address));
}

void CommandFacade::gotoGameHome(const QString& gameCode)
{
    const HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record)
        return;
    QString address = record->catalogue() ? record->catalogue()->siteUrl : QString();
    if (address.isEmpty())
        address = withTrailingSlash(serviceEnvironment().webTimelineUrl)
                  + QString::fromUtf8(QUrl::toPercentEncoding(record->gameManagerNo())) + QStringLiteral("/cards");
    gotoURLSSO(address);
}

void CommandFacade::gotoGameCard(const QString& gameCode, const QString& cardNo)
{
    if (!SessionContext::gameRecord(gameCode))
        return;
    gotoURLSSO(withTrailingSlash(serviceEnvironment().webTimelineUrl) + QStringLiteral("view?cardNo=")
               + QString::fromUtf8(QUrl::toPercentEncoding(cardNo)));
}

void CommandFacade::gotoLibraryWeb()
{
    gotoURLSSO(serviceEnvironment().webHomeUrl);
}

std::optional<CommandFacade::ProtocolCommand> CommandFacade::splitCommand(const QString& url)
{
    const QString prefix = schemeName + QStringLiteral("://");
    if (url.size() < prefix.size())
        return std::nullopt;
    const QString rest = url.startsWith(prefix, Qt::CaseInsensitive) ? url.mid(prefix.size()) : url;
    const int slash = rest.indexOf('/');
    if (slash < 0)
        return ProtocolCommand{rest, rest};
    return ProtocolCommand{rest.left(slash), rest.mid(slash + 1)};
}

std::optional<CommandFacade::RunRequest> CommandFacade::runRequest(const QString& argument)
{
    const QStringList parts = argument.split('/', Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    RunRequest request{parts.at(0), parts.at(1), parts.mid(2).join('/')};
    if (!isDigits(request.gameNumber, kMaxGameCodeDigits) || !isDigits(request.memberNo, kMaxMemberDigits)
        || request.authCode.isEmpty() || request.authCode.size() > kMaxAuthCodeLength)
        return std::nullopt;
    return request;
}

CommandFacade::KickRequest CommandFacade::kickRequest(const QString& argument)
{
    const QStringList parts = argument.split('/', Qt::KeepEmptyParts);
    KickRequest request;
    request.reason = parts.value(0).toInt(nullptr, 10);
    request.message = parts.mid(1).join('/');
    return request;
}

bool CommandFacade::isGameCode(const QString& text)
{
    return isDigits(text, kMaxGameCodeDigits);
}
