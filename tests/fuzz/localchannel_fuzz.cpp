// The game and helper channels as a hostile local program speaks them: the byte stream cut
// into packets (in reads of any size), each packet of enough length read as its kind's record.
#include "fuzzsupport.h"

#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "platform/localcontrol/ipcprotocol.h"
#include "platform/localcontrol/packetframer.h"

#include <vector>

namespace {

// Reads the payload as the record of its kind, as the channels' handlers do.
void readRecord(unsigned short kind, const char* data)
{
    switch (kind) {
    case IPC_HELLO: IpcHelloReq::fromBytes(data); break;
    case IPC_OVERLAY_RESULT: IpcOverlayRes::fromBytes(data); break;
    case IPC_COMMAND: IpcCommandReq::fromBytes(data); break;
    case IPC_APP_TOKEN_REQ: IpcAppTokenReq::fromBytes(data); break;
    case IPC_APP_REFRESH_REQ:
    case IPC_HELPER_REFRESH_REQ: IpcAppRefreshReq::fromBytes(data); break;
    case IPC_AUTH_TOKEN_RES: IpcAuthTokenRes::fromBytes(data); break;
    case IPC_HELPER_TYPE_REQ: IpcHelperTypeReq::fromBytes(data); break;
    case IPC_ACCESS_TOKEN_PUSH: IpcAccessTokenPush::fromBytes(data); break;
    case IPC_USER_INFO_RES: IpcUserInfoRes::fromBytes(data); break;
    case IPC_HELPER_TOKEN_RES: IpcHelperTokenRes::fromBytes(data); break;
    case IPC_MESSENGER_REFRESH_REQ: IpcMessengerRefreshReq::fromBytes(data); break;
    case IPC_FRIEND_AT_REQ: IpcFriendAtReq::fromBytes(data); break;
    case IPC_FRIEND_INFO_RES: IpcFriendInfoRes::fromBytes(data); break;
    case IPC_START_CHAT_REQ: IpcStartChatReq::fromBytes(data); break;
    case IPC_START_CHAT_RES: IpcStartChatRes::fromBytes(data); break;
    case IPC_END_CHAT_REQ: IpcEndChatReq::fromBytes(data); break;
    case IPC_CHAT_SEND_REQ: IpcChatSendReq::fromBytes(data); break;
    case IPC_CHAT_MESSAGE: IpcChatMessage::fromBytes(data); break;
    case IPC_SYS_MSG_P2P_SEND:
    case IPC_SYS_MSG_P2P_RECEIVED: IpcSysMsgP2P::fromBytes(data); break;
    case IPC_LOBBY_RESULT: IpcLobbyResult::fromBytes(data); break;
    case IPC_LOBBY_LIST: IpcLobbyList::fromBytes(data); break;
    case IPC_LOBBY_INFO_REQ:
    case IPC_LOBBY_CREATE_REQ:
    case IPC_LOBBY_JOIN_REQ:
    case IPC_LOBBY_LEAVE_REQ:
    case IPC_LOBBY_GAME_SERVER_REQ: IpcLobbyIdReq::fromBytes(data); break;
    case IPC_LOBBY_USER_LIST: IpcLobbyUserList::fromBytes(data); break;
    case IPC_LOBBY_SET_GAME_SERVER_REQ: IpcGameServerSetReq::fromBytes(data); break;
    case IPC_LOBBY_GAME_SERVER: IpcLobbyGameServer::fromBytes(data); break;
    case IPC_LOBBY_DATA_SET_REQ: IpcLobbyDataSetReq::fromBytes(data); break;
    case IPC_LOBBY_DATA_GET_REQ:
    case IPC_LOBBY_DATA_DELETE_REQ: IpcLobbyDataKeyReq::fromBytes(data); break;
    case IPC_LOBBY_DATA: IpcLobbyData::fromBytes(data); break;
    case IPC_LOBBY_INFO: IpcLobbyInfo::fromBytes(data); break;
    case IPC_LOBBY_READY_REQ:
    case IPC_LOBBY_START_GAME_REQ: IpcLobbyFlagReq::fromBytes(data); break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets how much each read brings, so packets split across reads are tried.
    const std::size_t step = std::size_t(data[0]) * 16 + 1;
    PacketFramer framer;
    std::vector<PacketFramer::Packet> packets;
    for (std::size_t at = 1; at < size; at += step) {
        const std::size_t length = std::min(step, size - at);
        if (!framer.feed(QByteArray(reinterpret_cast<const char*>(data) + at, int(length)), packets))
            break;
    }
    for (const PacketFramer::Packet& packet : packets) {
        const int expected = ipcPayloadSize(packet.kind);
        if (expected >= 0 && packet.payload.size() >= expected)
            readRecord(packet.kind, packet.payload.constData());
    }
    return 0;
}
