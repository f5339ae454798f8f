#include "lobbyrequest.h"

#include "pelmarkclientthread.h"

#include "client/gameinstall/ipc/records/ipcrecords.h"

void LobbyRequest::forward(PelmarkClientThread& client, IPC_PROTOCOL kind, const char* data)
{
    switch (kind) {
    case IPC_LOBBY_LIST_REQ:
        client.requestLobbyList();
        break;
    case IPC_LOBBY_INFO_REQ:
        client.requestLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_CREATE_REQ:
        client.createLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_JOIN_REQ:
        client.joinLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_LEAVE_REQ:
        client.leaveLobby(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_SET_GAME_SERVER_REQ: {
        const IpcGameServerSetReq request = IpcGameServerSetReq::fromBytes(data);
        client.setGameServer(request.lobby, request.address, request.port);
        break;
    }
    case IPC_LOBBY_GAME_SERVER_REQ:
        client.getGameServer(IpcLobbyIdReq::fromBytes(data).lobby);
        break;
    case IPC_LOBBY_DATA_SET_REQ: {
        const IpcLobbyDataSetReq request = IpcLobbyDataSetReq::fromBytes(data);
        client.setLobbyData(request.lobby, request.key, request.value);
        break;
    }
    case IPC_LOBBY_DATA_GET_REQ: {
        const IpcLobbyDataKeyReq request = IpcLobbyDataKeyReq::fromBytes(data);
        client.getLobbyData(request.lobby, request.key);
        break;
    }
    case IPC_LOBBY_DATA_DELETE_REQ: {
        const IpcLobbyDataKeyReq request = IpcLobbyDataKeyReq::fromBytes(data);
        client.delLobbyData(request.lobby, request.key);
        break;
    }
    case IPC_LOBBY_READY_REQ: {
        const IpcLobbyFlagReq request = IpcLobbyFlagReq::fromBytes(data);
        client.setUserReady(request.lobby, request.flag);
        break;
    }
    case IPC_LOBBY_START_GAME_REQ: {
        const IpcLobbyFlagReq request = IpcLobbyFlagReq::fromBytes(data);
        client.startGame(request.lobby, request.flag);
        break;
    }
    default:
        break;
    }
}
