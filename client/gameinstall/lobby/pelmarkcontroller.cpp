#include "pelmarkcontroller.h"

#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "pelmarkclientthread.h"
#include "client/gameinstall/session/sessioncontext.h"

#include "client/core/records/userinfo.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicommon.h"

PelmarkController::~PelmarkController()
{
    for (PelmarkClientThread* client : m_clients)
        delete client;
}

PelmarkClientThread* PelmarkController::getClient(QLocalSocket* socket)
{
    if (PelmarkClientThread* client = m_clients.value(socket))
        return client;
    if (!socket)
        return nullptr;
    const unsigned int gameNumber = GameSocketController::Instance().getGameNumber(socket).toUInt();
    quint64 memberNo = 0;
    QByteArray userId;
    QByteArray countryCode;
    if (const HvType::UserInfo* member = SessionContext::user()) {
        memberNo = static_cast<quint64>(member->memberInfo().member_no);
        userId = QByteArray::fromStdString(member->getUserId());
        countryCode = QByteArray::fromStdString(member->memberInfo().country_cd);
    }
    const ServiceEnvironment& environment = serviceEnvironment();
    auto* client = new PelmarkClientThread(gameNumber, memberNo, userId, getPublicIp().toUtf8(), countryCode,
                                           environment.lobbyHost, static_cast<unsigned int>(environment.lobbyPort));
    QObject::connect(client, &QThread::finished, client, &QObject::deleteLater);
    m_clients.insert(socket, client);
    return client;
}

void PelmarkController::removeClient(QLocalSocket* socket)
{
    PelmarkClientThread* client = m_clients.take(socket);
    if (!client)
        return;
    client->setStop();
    client->endSession();
    client->deleteLater();
}

void PelmarkController::request(QLocalSocket* socket, IPC_PROTOCOL kind, const char* data)
{
    PelmarkClientThread* client = getClient(socket);
    if (!client)
        return;
    switch (kind) {
    case IPC_LOBBY_LIST_REQ:
        client->requestLobbyList();
        break;
    case IPC_LOBBY_INFO_REQ:
        client->requestLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_CREATE_REQ:
        client->createLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_JOIN_REQ:
        client->joinLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_LEAVE_REQ:
        client->leaveLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_SET_GAME_SERVER_REQ: {
        const IpcGameServerSetReq request = IpcGameServerSetReq::fromBytes(data);
        client->setGameServer(request.lobby, request.address, request.port);
        break;
    }
    case IPC_LOBBY_GAME_SERVER_REQ:
        client->getGameServer(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_DATA_SET_REQ: {
        const IpcLobbyDataSetReq request = IpcLobbyDataSetReq::fromBytes(data);
        client->setLobbyData(request.lobby, request.key, request.value);
        break;
    }
    case IPC_LOBBY_DATA_GET_REQ: {
        const IpcLobbyDataKeyReq request = IpcLobbyDataKeyReq::fromBytes(data);
        client->getLobbyData(request.lobby, request.key);
        break;
    }
    case IPC_LOBBY_DATA_DELETE_REQ: {
        const IpcLobbyDataKeyReq request = IpcLobbyDataKeyReq::fromBytes(data);
        client->delLobbyData(request.lobby, request.key);
        break;
    }
    case IPC_LOBBY_READY_REQ: {
        const IpcLobbyFlagReq request = IpcLobbyFlagReq::fromBytes(data);
        client->setUserReady(request.lobby, request.flag);
        break;
    }
    case IPC_LOBBY_START_GAME_REQ: {
        const IpcLobbyFlagReq request = IpcLobbyFlagReq::fromBytes(data);
        client->startGame(request.lobby, request.flag);
        break;
    }
    default:
        break;
    }
}
