#include "hvzulocalserver.h"

#include "client/gameinstall/hub/applicationcommands.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "gamemessengerrelay.h"
#include "gamesocketcontroller.h"
#include "gamelobby.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "platform/os/process.h"
#include "platform/os/startedprocesses.h"

#include "client/records/gamedata.h"
#include "client/settings/configstore.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "platform/os/windowsname.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocalSocket>
#include <QThread>

namespace {

HVZULocalServer*& current()
{
    static HVZULocalServer* server = nullptr;
    return server;
}

constexpr int kOverlayParameterChars = 1023;
const char* const kOverlayProgram = "HVOverlayHostLauncher.exe";

QString gameTitle(const QString& gameCode)
{
    const HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record || !record->catalogue())
        return QStringLiteral("StepMania");
    return record->catalogue()->gameName;
}

} // namespace

const QString HVZULocalServer::kChannelName = QStringLiteral("hvzu_ipc_server");

HVZULocalServer::HVZULocalServer(QObject* parent, const QString& name, const QString& programFolder)
    : LocalServer(parent, name)
    , m_programFolder(programFolder)
{
    current() = this;
}

HVZULocalServer::~HVZULocalServer()
{
    // The base closes what is still connected without reporting it: the lobby sessions and
    // records of those games end here, so none of them outlives its connection.
    for (QLocalSocket* socket : clients()) {
        if (m_lobby)
            m_lobby->gameLeft(socket);
        GameSocketController::Instance().removeGameSocket(socket);
    }
    if (current() == this)
        current() = nullptr;
}

HVZULocalServer* HVZULocalServer::instance()
{
    return current();
}

void HVZULocalServer::onClientConnected(QLocalSocket* socket)
{
    if (!socket)
        return;
    // Told while the peer is surely still there: a second start ends right after its URL.
    if (StartedProcesses::isClientProgram(peerProcess(socket)))
        m_secondStarts.insert(socket);
    GameSocketController::Instance().addGameSocket(socket);
}

void HVZULocalServer::onClientDisconnected(QLocalSocket* socket)
{
    if (!socket)
        return;
    m_secondStarts.remove(socket);
    if (m_lobby)
        m_lobby->gameLeft(socket);
    GameSocketController::Instance().onGameEnd(socket);
}

void HVZULocalServer::sendTo(const QPointer<QLocalSocket>& socket, IPC_PROTOCOL kind, const QByteArray& record)
{
    if (socket)
        sendPacket(socket, kind, record.constData(), static_cast<unsigned short>(record.size()));
}

void HVZULocalServer::sendFromAnyThread(QLocalSocket* socket, IPC_PROTOCOL kind, const QByteArray& record)
{
    if (!socket)
        return;
    // The pointer is only compared on this server's thread, never followed elsewhere: a socket
    // that closed meanwhile is no longer one of ours and gets nothing.
    QMetaObject::invokeMethod(
        this,
        [this, socket, kind, record] {
            for (QLocalSocket* client : clients()) {
                if (client == socket) {
                    sendTo(client, kind, record);
                    return;
                }
            }
        },
        QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

QString HVZULocalServer::overlayParameters(quint32 value, const QString& gameCode, const QString& title)
{
    // The token's field stays, empty, so that the fields after it keep their places.
    const QString text = QStringLiteral("%1||%2|\"%3\"").arg(value).arg(gameCode, title);
    return text.left(kOverlayParameterChars);
}

QByteArray HVZULocalServer::overlayInput(const QString& accessToken)
{
    return accessToken.toUtf8().left(kOverlayParameterChars) + '\n';
}

bool HVZULocalServer::mayReceiveTokens(QLocalSocket* socket) const
{
    if (StartedProcesses::instance().isStartedByClient(peerProcess(socket)))
        return true;
    qWarning("HVZULocalServer   a token request from a process the client did not start is refused");
    return false;
}

void HVZULocalServer::onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data)
{
    LocalServer::onMessageProc(socket, kind, data);
    const char* bytes = static_cast<const char*>(data);
    switch (kind) {
    case IPC_HELLO:
        onHello(socket, bytes);
        break;
    case IPC_COMMAND:
        onCommand(socket, bytes);
        break;
    case IPC_APP_TOKEN_REQ:
        onAppToken(socket, bytes);
        break;
    case IPC_APP_REFRESH_REQ:
        onAppRefresh(socket, bytes);
        break;
    case IPC_MESSENGER_TOKEN_REQ:
        onMessengerToken(socket);
        break;
    case IPC_MESSENGER_REFRESH_REQ:
        onMessengerRefresh(socket, bytes);
        break;
    case IPC_FRIEND_AT_REQ:
    case IPC_START_CHAT_REQ:
    case IPC_END_CHAT_REQ:
    case IPC_CHAT_SEND_REQ:
    case IPC_SYS_MSG_P2P_SEND:
        onMessengerRelay(socket, kind, bytes);
        break;
    case IPC_LOBBY_LIST_REQ:
    case IPC_LOBBY_INFO_REQ:
    case IPC_LOBBY_CREATE_REQ:
    case IPC_LOBBY_JOIN_REQ:
    case IPC_LOBBY_LEAVE_REQ:
    case IPC_LOBBY_SET_GAME_SERVER_REQ:
    case IPC_LOBBY_GAME_SERVER_REQ:
    case IPC_LOBBY_DATA_SET_REQ:
    case IPC_LOBBY_DATA_GET_REQ:
    case IPC_LOBBY_DATA_DELETE_REQ:
    case IPC_LOBBY_READY_REQ:
    case IPC_LOBBY_START_GAME_REQ:
        if (m_lobby)
            m_lobby->request(socket, kind, bytes);
        break;
    default:
        break;
    }
}

void HVZULocalServer::onCommand(QLocalSocket* socket, const char* data)
{
    const QString text = QString::fromUtf8(IpcCommandReq::fromBytes(data).command);
    CommandFacade& hub = CommandFacade::Instance();
    // A second start of the client hands its URL over on this channel too; the member expects
    // the running client in front afterwards.
    if (m_secondStarts.contains(socket)) {
        hub.parsingProtocolHandlerCommand(text, CommandFacade::Source::SecondStart);
        ApplicationCommands* application = hub.application();
        if (!text.isEmpty() && application)
            application->activateClient();
        return;
    }
    hub.parsingProtocolHandlerCommand(text, CommandFacade::Source::Game);
}

void HVZULocalServer::onHello(QLocalSocket* socket, const char* data)
{
    const conf::ConfigStore* config = SessionContext::config();
    if (!config || !config->gamming()->useOverlay)
        return;
    // The overlay host gets the member's access token, so only a game of ours may have it
    // started; the token waits on its standard input, never among its arguments.
    if (!mayReceiveTokens(socket))
        return;
    const QPointer<QLocalSocket> guard(socket);
    const QString gameCode = GameSocketController::Instance().lastStartedGame();
    const QString parameters = overlayParameters(IpcHelloReq::fromBytes(data).value, gameCode, gameTitle(gameCode));
    const QString folder = QDir(m_programFolder + QStringLiteral("overlay")).absolutePath();
    const QString program = folder + QLatin1Char('/') + localProgramName(QLatin1String(kOverlayProgram));
    // A client installed without the overlay host answers at once. Starting it anyway would
    // fork this many-threaded process only for the child to fail, and a child of such a
    // process that logs its failure can hang on a lock another thread held, and the client
    // with it.
    qint64 pid = 0;
    const bool started = QFileInfo(program).isExecutable()
                         && Process::startDetachedWithInput(program, {parameters}, folder,
                                                            overlayInput(WebapiCert::Instance().getAccessToken()), &pid);
    if (started)
        StartedProcesses::instance().add(pid);
    sendTo(guard, IPC_OVERLAY_RESULT, IpcOverlayRes{!started}.toBytes());
    RemoteLog::Instance().sendLog(QStringLiteral("overlay.start"), QJsonObject());
}

void HVZULocalServer::answerTokens(const QPointer<QLocalSocket>& socket, qint32 family, int result,
                                   const IpcTokenSet& tokens)
{
    IpcAuthTokenRes answer;
    answer.failed = result != 0;
    answer.family = family;
    answer.result = result;
    answer.tokens = tokens;
    sendTo(socket, IPC_AUTH_TOKEN_RES, answer.toBytes());
}

void HVZULocalServer::onAppToken(QLocalSocket* socket, const char* data)
{
    const QPointer<QLocalSocket> guard(socket);
    if (!mayReceiveTokens(socket)) {
        answerTokens(guard, IpcAuthTokenRes::GameApplication, -1, IpcTokenSet());
        return;
    }
    const IpcAppTokenReq request = IpcAppTokenReq::fromBytes(data);
    CommandFacade::Instance().requestGameAuthToken(
        request.appKey, request.appSecret, this,
        [this, guard, request](int result, const IpcTokenSet& tokens, int gameNumber) {
            // The answer took its time: the game may have gone meanwhile.
            if (isConnected(guard) && gameNumber != -1) {
                GameSocketController& games = GameSocketController::Instance();
                if (request.renew)
                    games.startAutoRenew(guard, QString::number(gameNumber), true, request.appKey, request.appSecret,
                                         QString::fromUtf8(tokens.refreshToken), tokens.lifetime);
                else
                    games.startAutoRenew(guard, QString::number(gameNumber), false, {}, {}, {}, 0);
            }
            answerTokens(guard, IpcAuthTokenRes::GameApplication, result, tokens);
        });
}

void HVZULocalServer::onAppRefresh(QLocalSocket* socket, const char* data)
{
    const QPointer<QLocalSocket> guard(socket);
    if (!mayReceiveTokens(socket)) {
        answerTokens(guard, IpcAuthTokenRes::GameApplication, -1, IpcTokenSet());
        return;
    }
    const IpcAppRefreshReq request = IpcAppRefreshReq::fromBytes(data);
    // A game that renews its own token takes over from the client, whatever the outcome.
    GameSocketController::Instance().stopAutoRenew(socket);
    CommandFacade::Instance().requestAuthTokenRenewal(
        request.appKey, request.appSecret, request.refreshToken, this,
        [this, guard](int result, const IpcTokenSet& tokens, int) {
            answerTokens(guard, IpcAuthTokenRes::GameApplication, result, tokens);
        });
}

void HVZULocalServer::onMessengerToken(QLocalSocket* socket)
{
    const QPointer<QLocalSocket> guard(socket);
    if (!mayReceiveTokens(socket)) {
        answerTokens(guard, IpcAuthTokenRes::MessengerApplication, -1, IpcTokenSet());
        return;
    }
    const ServiceEnvironment& environment = serviceEnvironment();
    CommandFacade::Instance().requestGameAuthToken(
        environment.gameAppKey, environment.gameAppSecret, this,
        [this, guard](int result, const IpcTokenSet& tokens, int) {
            answerTokens(guard, IpcAuthTokenRes::MessengerApplication, result, tokens);
        });
}

void HVZULocalServer::onMessengerRefresh(QLocalSocket* socket, const char* data)
{
    const QPointer<QLocalSocket> guard(socket);
    if (!mayReceiveTokens(socket)) {
        answerTokens(guard, IpcAuthTokenRes::MessengerApplication, -1, IpcTokenSet());
        return;
    }
    const ServiceEnvironment& environment = serviceEnvironment();
    CommandFacade::Instance().requestAuthTokenRenewal(
        environment.gameAppKey, environment.gameAppSecret, IpcMessengerRefreshReq::fromBytes(data).refreshToken, this,
        [this, guard](int result, const IpcTokenSet& tokens, int) {
            answerTokens(guard, IpcAuthTokenRes::MessengerApplication, result, tokens);
        });
}

int HVZULocalServer::renewGameToken(QLocalSocket* socket, const QString& appKey, const QString& appSecret,
                                    const QString& refreshToken, QString& newRefreshToken, int& lifetime)
{
    const QPointer<QLocalSocket> guard(socket);
    IpcTokenSet tokens;
    const int result = CommandFacade::Instance().parseAuthTokenRes(appKey, appSecret, refreshToken, tokens);
    if (result == 0) {
        newRefreshToken = QString::fromLocal8Bit(tokens.refreshToken);
        lifetime = tokens.lifetime;
    }
    answerTokens(guard, IpcAuthTokenRes::GameApplication, result, tokens);
    return result;
}

void HVZULocalServer::onMessengerRelay(QLocalSocket* socket, IPC_PROTOCOL kind, const char* data)
{
    GameMessengerRelay* relay = GameMessengerRelay::installed();
    const QPointer<QLocalSocket> guard(socket);
    switch (kind) {
    case IPC_FRIEND_AT_REQ: {
        IpcFriendInfoRes answer;
        QString memberNo;
        QString text;
        if (relay && relay->getFriendAt(IpcFriendAtReq::fromBytes(data).position, memberNo, answer.nickname, text)) {
            answer.found = true;
            answer.memberNo = static_cast<qint64>(memberNo.toInt());
            answer.text = text.toUtf8();
        }
        sendTo(guard, IPC_FRIEND_INFO_RES, answer.toBytes());
        break;
    }
    case IPC_START_CHAT_REQ: {
        const int room = relay ? relay->startChat(socket, QString::number(IpcStartChatReq::fromBytes(data).memberNo)) : -1;
        sendTo(guard, IPC_START_CHAT_RES, IpcStartChatRes{room == -1, room}.toBytes());
        break;
    }
    case IPC_END_CHAT_REQ:
        if (relay)
            relay->endChat(socket, IpcEndChatReq::fromBytes(data).room);
        break;
    case IPC_CHAT_SEND_REQ:
        if (relay) {
            const IpcChatSendReq request = IpcChatSendReq::fromBytes(data);
            relay->sendMessage(socket, request.room, request.text);
        }
        break;
    case IPC_SYS_MSG_P2P_SEND:
        if (relay) {
            const IpcSysMsgP2P msg = IpcSysMsgP2P::fromBytes(data);
            relay->postSysMsgP2P(socket, msg.senderId, msg.senderLength, msg.receiverId, msg.receiverLength, msg.message,
                                 msg.messageLength);
        }
        break;
    default:
        break;
    }
}

void HVZULocalServer::broadcastChatMessage(int room, qint64 senderMemberNo, const QString& text)
{
    const QByteArray record = IpcChatMessage{room, senderMemberNo, text}.toBytes();
    for (QLocalSocket* socket : GameSocketController::Instance().getGameSockets())
        sendTo(socket, IPC_CHAT_MESSAGE, record);
}

void HVZULocalServer::sendChatMessage(QLocalSocket* socket, int room, qint64 senderMemberNo, const QString& text)
{
    sendTo(socket, IPC_CHAT_MESSAGE, IpcChatMessage{room, senderMemberNo, text}.toBytes());
}

void HVZULocalServer::sendSysMsgP2P(QLocalSocket* socket, const IpcSysMsgP2P* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_SYS_MSG_P2P_RECEIVED, record->toBytes());
}

void HVZULocalServer::sendLobbyResult(QLocalSocket* socket, const IpcLobbyResult* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_LOBBY_RESULT, record->toBytes());
}

void HVZULocalServer::sendLobbyList(QLocalSocket* socket, const IpcLobbyList* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_LOBBY_LIST, record->toBytes());
}

void HVZULocalServer::sendLobbyUserList(QLocalSocket* socket, const IpcLobbyUserList* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_LOBBY_USER_LIST, record->toBytes());
}

void HVZULocalServer::sendLobbyGameServer(QLocalSocket* socket, const IpcLobbyGameServer* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_LOBBY_GAME_SERVER, record->toBytes());
}

void HVZULocalServer::sendLobbyData(QLocalSocket* socket, const IpcLobbyData* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_LOBBY_DATA, record->toBytes());
}

void HVZULocalServer::sendLobbyInfo(QLocalSocket* socket, const IpcLobbyInfo* record)
{
    if (record)
        sendFromAnyThread(socket, IPC_LOBBY_INFO, record->toBytes());
}
