#include "commandfacade.h"

#include "client/gameinstall/install/gamemanifest.h"
#include "applicationcommands.h"
#include "localpeers.h"
#include "mainwindowcommands.h"
#include "memberprompts.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/session/sessioncontext.h"

#include "client/records/gamedata.h"
#include "client/core/platformurl.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/records/userinfo.h"
#include "client/settings/configstore.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapiuserinfo.h"
#include "platform/os/jsontext.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUrl>

#include <string>

namespace {

const QString kApplicationName = QStringLiteral("QtSingleApplication");
const QString kMainWindowName = QStringLiteral("MainWindow");
constexpr int kTokenBytes = IpcTokenSet::kTokenField - 1;
constexpr int kToastMs = 3000;
constexpr int kSettingsStartPage = 2;

// A reply of the token services: "value" with the tokens, the lifetime and maybe the game.
void readTokenReply(const QString& reply, IpcTokenSet& tokens, int* gameNumber)
{
    const QJsonDocument json = JsonText::read(reply.toUtf8());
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

ApplicationCommands* CommandFacade::application() const
{
    return qobject_cast<ApplicationCommands*>(applicationTarget());
}

MainWindowCommands* CommandFacade::mainWindow() const
{
    return qobject_cast<MainWindowCommands*>(mainWindowTarget());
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

void CommandFacade::setGameDeleter(std::function<void(const QString&)> deleter)
{
    m_gameDeleter = std::move(deleter);
}

void CommandFacade::activateApplication()
{
    if (ApplicationCommands* target = application())
        target->activateClient();
}

void CommandFacade::parsingProtocolHandlerCommand(const QString& url, Source source)
{
    writeTextLog(QStringLiteral("CommandFacade::parsingProtocolHandlerCommand  command=\"%1\"")
                     .arg(PlatformUrl::forLog(url)));
    if (m_gate && !m_gate->admit(url, static_cast<int>(source)))
        return;
    if (url.isEmpty()) {
        activateApplication();
        return;
    }
    if (!applicationTarget())
        return;
    if (const auto command = CommandTable::splitCommand(url))
        execute(*command, source);
}

void CommandFacade::execute(const ProtocolCommand& command, Source source)
{
    const bool signedIn = SessionContext::isSignedIn();
    switch (CommandTable::commandOf(command.command)) {
    case CommandTable::Command::OpenUrl:
        if (signedIn && mayAct(HandOverGate::Action::OpenPage, source))
            openWebAddress(command.argument);
        break;
    case CommandTable::Command::Run:
        startGameLogin(command.argument, source);
        break;
    case CommandTable::Command::DeleteGame:
        if (signedIn)
            deleteGame(command.argument);
        break;
    case CommandTable::Command::ShowConfig:
        if (ApplicationCommands* target = application())
            target->showConfig(kSettingsStartPage);
        break;
    case CommandTable::Command::KickUser: {
        // Anyone can hand over a URL; only the platform's push channel may end the session.
        if (!signedIn)
            break;
        if (source != Source::Push) {
            qWarning("CommandFacade   a sign-out URL that did not come from the platform is ignored");
            break;
        }
        const bool bare = command.argument == command.command;
        const KickRequest kick = CommandTable::kickRequest(bare ? QString() : command.argument);
        kickUser(kick.reason, kick.message);
        break;
    }
    case CommandTable::Command::RefreshMemberInfo:
        // One refresh at a time answers every link that asked while it was on its way.
        if (signedIn && !m_refreshUnderWay && mayAct(HandOverGate::Action::RefreshRecord, source))
            refreshMemberInfoLater();
        break;
    case CommandTable::Command::None:
        break;
    }
}

void CommandFacade::openWebAddress(const QString& text)
{
    const auto url = CommandTable::webAddress(text);
    if (!url) {
        qWarning("CommandFacade   only web addresses are opened");
        return;
    }
    if (m_prompts)
        m_prompts->openInBrowser(*url);
}

void CommandFacade::setHandOverGate(HandOverGate* gate)
{
    m_gate = gate;
}

bool CommandFacade::mayAct(HandOverGate::Action action, Source source) const
{
    return !m_gate || m_gate->allow(action, static_cast<int>(source));
}

void CommandFacade::startGameLogin(const QString& argument, Source source)
{
    const auto request = CommandTable::runRequest(argument);
    if (!request) {
        // A game's desktop shortcut names the game only: for the member signed in, that game is
        // started, or its page opened when it is not installed.
        QObject* window = mainWindowTarget();
        if (CommandTable::isGameCode(argument) && SessionContext::isSignedIn() && window)
            QMetaObject::invokeMethod(window, "openGameFromShortcut", Qt::QueuedConnection, Q_ARG(QString, argument));
        return;
    }
    // Each run with a code is a trade with the platform and maybe a notice.
    if (!mayAct(HandOverGate::Action::TradeCode, source))
        return;
    if (m_startup)
        m_startup->runGameCode = request->gameNumber;
    if (ApplicationCommands* target = application())
        target->requestLoginAuthCode(request->gameNumber, request->memberNo, request->authCode,
                                     SessionContext::isSignedIn());
}

void CommandFacade::deleteGame(const QString& gameCode)
{
    if (!CommandTable::isGameCode(gameCode))
        return;
    if (m_localPeers && m_localPeers->isGameRunning(gameCode)) {
        if (m_prompts)
            m_prompts->tellGameRunning();
        return;
    }
    if (m_deleteInProgress)
        return;
    m_deleteInProgress = true;
    // A delete request may come from anywhere, so the member always confirms it.
    const bool answer = m_prompts && m_prompts->confirmGameDelete();
    if (answer && m_gameDeleter) {
        m_gameDeleter(gameCode);
        if (MainWindowCommands* window = mainWindow())
            window->onDeleteGame(gameCode);
    }
    m_deleteInProgress = false;
}

void CommandFacade::kickUser(int reason, const QString& message)
{
    writeTextLog(QStringLiteral("CommandFacade::kickUser   kur=%1, msg=%2")
                     .arg(reason == 0 ? QStringLiteral("KUR_DuplicatedLogin") : QStringLiteral("KUR_Etc"),
                          PlatformUrl::forLog(message)));
    if (m_localPeers)
        m_localPeers->disconnectAll();
    MainWindowCommands* window = mainWindow();
    if (!window)
        return;
    const bool maintenance = message.compare(QLatin1String("maintenance"), Qt::CaseInsensitive) == 0;
    SessionContext::recordKick(!maintenance, reason, message);
    window->closeMainWindow();
    if (maintenance)
        window->quitClient();
    else
        window->requireLogout();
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

void CommandFacade::requestGameAuthToken(const QString& appKey, const QString& appSecret, QObject* context,
                                         const TokensDone& done)
{
    if (appKey.isEmpty() || appSecret.isEmpty()) {
        done(-1, IpcTokenSet(), -1);
        return;
    }
    WebapiCert::Instance().requestApplicationTokenAsync(appKey, appSecret, context, [done](int code, const QString& reply) {
        IpcTokenSet tokens;
        int gameNumber = -1;
        if (code == 0)
            readTokenReply(reply, tokens, &gameNumber);
        done(code, tokens, gameNumber);
    });
}

void CommandFacade::requestAuthTokenRenewal(const QString& appKey, const QString& appSecret,
                                            const QString& refreshToken, QObject* context, const TokensDone& done)
{
    if (appKey.isEmpty() || appSecret.isEmpty()) {
        done(-1, IpcTokenSet(), -1);
        return;
    }
    WebapiCert::Instance().requestRefreshTokenAsync(appKey, appSecret, refreshToken, context,
                                                    [done](int code, const QString& reply) {
                                                        IpcTokenSet tokens;
                                                        if (code == 0)
                                                            readTokenReply(reply, tokens, nullptr);
                                                        done(code, tokens, -1);
                                                    });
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
    if (m_localPeers)
        m_localPeers->broadcastAccessToken(accessToken);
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
    if (MainWindowCommands* window = mainWindow()) {
        window->addFriendRequest(senderId, name, timeSecs);
        if (m_prompts)
            m_prompts->alertWindow();
    }
    if (config->noti()->notiSound && m_prompts)
        m_prompts->playNoticeSound();
}

void CommandFacade::onMessengerConfigNoti(const QString&) {}

void CommandFacade::changeNickname(const QString& nickname)
{
    if (HvType::UserInfo* member = SessionContext::user())
        member->setNickname(nickname.toStdString());
    if (MainWindowCommands* window = mainWindow())
        window->changeUserName(nickname);
}

void CommandFacade::changeProfileImage(const QString& address)
{
    if (HvType::UserInfo* member = SessionContext::user())
        member->setProfileImage(address.toStdString());
    if (MainWindowCommands* window = mainWindow())
        window->changeUserImage(address);
}

bool CommandFacade::refreshMemberInfo()
{
    std::string reply;
    if (WebapiUserinfo::Instance().getMemberInfo(reply) != 0)
        return false;
    return applyMemberInfo(reply);
}

bool CommandFacade::applyMemberInfo(const std::string& reply)
{
    HvType::UserInfo* member = SessionContext::user();
    if (!member || member->parseMemberInfo(reply, true) != 0)
        return false;
    SessionContext::writeSharedUserData();
    return true;
}

void CommandFacade::refreshMemberInfoLater()
{
    if (m_refreshUnderWay)
        return;
    m_refreshUnderWay = true;
    WebapiUserinfo::Instance().getMemberInfoAsync(QCoreApplication::instance(), [](int code, const QString& reply) {
        Instance().m_refreshUnderWay = false;
        // The member may have signed out meanwhile; then there is no record to fill.
        if (code == 0 && SessionContext::isSignedIn())
            Instance().applyMemberInfo(reply.toStdString());
    });
}

void CommandFacade::notifyGameMaintenance(const QString& gameCode)
{
    if (MainWindowCommands* window = mainWindow())
        window->onGameMaintenance(gameCode);
}

void CommandFacade::showToast(const QString& title, const QString& text, const QString& link)
{
    MainWindowCommands* window = mainWindow();
    if (!window)
        return;
    const conf::ConfigStore* config = SessionContext::config();
    if (config && config->noti()->dontDisturbFullScreen && window->isFullScreenAppActive())
        return;
    window->showNotify(title, text, link, kToastMs);
}

void CommandFacade::requestMemoCount(qint64 memberNo)
{
    // The notification loader calls from its own thread: the window is only reached on its own.
    if (QObject* window = mainWindowTarget())
        QMetaObject::invokeMethod(window, [window, memberNo] {
            if (auto* commands = qobject_cast<MainWindowCommands*>(window))
                commands->requestMemoCount(memberNo);
        }, Qt::QueuedConnection);
}

void CommandFacade::requestMemoList(qint64 memberNo, int first, int count)
{
    if (QObject* window = mainWindowTarget())
        QMetaObject::invokeMethod(window, [window, memberNo, first, count] {
            if (auto* commands = qobject_cast<MainWindowCommands*>(window))
                commands->requestMemoList(memberNo, first, count);
        }, Qt::QueuedConnection);
}

void CommandFacade::gotoURLSSO(const QString& address)
{
    if (ApplicationCommands* target = application())
        target->gotoURLSSO(address);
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
    // A game's own site is not one of the platform's pages, so the signed-in way refuses it;
    // then the member still gets the page, opened as a plain web address.
    ApplicationCommands* target = application();
    if (!target || !target->gotoURLSSO(address))
        openWebAddress(address);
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
