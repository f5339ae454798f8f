#pragma once

// Packet kinds of the local control channel. Games and helper processes outside this program
// speak the same numbers, so every value here is fixed.
enum IPC_PROTOCOL : unsigned short
{
    IPC_HELLO = 0,
    IPC_OVERLAY_RESULT = 1,
    IPC_COMMAND = 4,
    IPC_APP_TOKEN_REQ = 5,
    IPC_APP_REFRESH_REQ = 6,
    IPC_AUTH_TOKEN_RES = 7,
    IPC_SESSION_CHECK_REQ = 9,
    IPC_HELPER_TYPE_REQ = 11,
    IPC_ACCESS_TOKEN_PUSH = 12,
    IPC_USER_INFO_REQ = 13,
    IPC_USER_INFO_RES = 14,
    IPC_HELPER_REFRESH_REQ = 15,
    IPC_HELPER_TOKEN_RES = 16,
    IPC_SESSION_RES = 17,
    IPC_MESSENGER_TOKEN_REQ = 18,
    IPC_MESSENGER_REFRESH_REQ = 19,
    IPC_FRIEND_AT_REQ = 20,
    IPC_FRIEND_INFO_RES = 21,
    IPC_START_CHAT_REQ = 22,
    IPC_START_CHAT_RES = 23,
    IPC_END_CHAT_REQ = 24,
    IPC_CHAT_SEND_REQ = 25,
    IPC_CHAT_MESSAGE = 26,
    IPC_LOBBY_RESULT = 27,
    IPC_LOBBY_LIST_REQ = 28,
    IPC_LOBBY_LIST = 29,
    IPC_LOBBY_INFO_REQ = 30,
    IPC_LOBBY_CREATE_REQ = 31,
    IPC_LOBBY_JOIN_REQ = 32,
    IPC_LOBBY_USER_LIST = 33,
    IPC_LOBBY_LEAVE_REQ = 34,
    IPC_LOBBY_SET_GAME_SERVER_REQ = 35,
    IPC_LOBBY_GAME_SERVER_REQ = 36,
    IPC_LOBBY_GAME_SERVER = 37,
    IPC_LOBBY_DATA_SET_REQ = 38,
    IPC_LOBBY_DATA_GET_REQ = 39,
    IPC_LOBBY_DATA = 40,
    IPC_LOBBY_DATA_DELETE_REQ = 41,
    IPC_LOBBY_INFO = 42,
    IPC_LOBBY_READY_REQ = 43,
    IPC_LOBBY_START_GAME_REQ = 44,
    IPC_SYS_MSG_P2P_SEND = 45,
    IPC_SYS_MSG_P2P_RECEIVED = 46,
};

// Payload size of each kind in bytes, or -1 for a kind without a fixed record. A receiver reads
// every kind as its fixed size, so the channel turns away shorter payloads before they are handed on.
constexpr int ipcPayloadSize(unsigned short kind)
{
    switch (kind) {
    case IPC_HELLO: return 4;
    case IPC_OVERLAY_RESULT: return 8;
    case IPC_COMMAND: return 256;
    case IPC_APP_TOKEN_REQ: return 513;
    case IPC_APP_REFRESH_REQ: return 1536;
    case IPC_AUTH_TOKEN_RES: return 2064;
    case IPC_SESSION_CHECK_REQ: return 0;
    case IPC_HELPER_TYPE_REQ: return 4;
    case IPC_ACCESS_TOKEN_PUSH: return 1024;
    case IPC_USER_INFO_REQ: return 0;
    case IPC_USER_INFO_RES: return 1288;
    case IPC_HELPER_REFRESH_REQ: return 1536;
    case IPC_HELPER_TOKEN_RES: return 2060;
    case IPC_SESSION_RES: return 1;
    case IPC_MESSENGER_TOKEN_REQ: return 0;
    case IPC_MESSENGER_REFRESH_REQ: return 1024;
    case IPC_FRIEND_AT_REQ: return 4;
    case IPC_FRIEND_INFO_RES: return 2576;
    case IPC_START_CHAT_REQ: return 8;
    case IPC_START_CHAT_RES: return 8;
    case IPC_END_CHAT_REQ: return 4;
    case IPC_CHAT_SEND_REQ: return 2052;
    case IPC_CHAT_MESSAGE: return 2064;
    case IPC_LOBBY_RESULT: return 196;
    case IPC_LOBBY_LIST_REQ: return 0;
    case IPC_LOBBY_LIST: return 13000;
    case IPC_LOBBY_INFO_REQ:
    case IPC_LOBBY_CREATE_REQ:
    case IPC_LOBBY_JOIN_REQ:
    case IPC_LOBBY_LEAVE_REQ:
    case IPC_LOBBY_GAME_SERVER_REQ: return 4;
    case IPC_LOBBY_USER_LIST: return 13256;
    case IPC_LOBBY_SET_GAME_SERVER_REQ: return 12;
    case IPC_LOBBY_GAME_SERVER: return 24;
    case IPC_LOBBY_DATA_SET_REQ: return 260;
    case IPC_LOBBY_DATA_GET_REQ:
    case IPC_LOBBY_DATA_DELETE_REQ: return 132;
    case IPC_LOBBY_DATA: return 392;
    case IPC_LOBBY_INFO: return 2608;
    case IPC_LOBBY_READY_REQ:
    case IPC_LOBBY_START_GAME_REQ: return 8;
    case IPC_SYS_MSG_P2P_SEND:
    case IPC_SYS_MSG_P2P_RECEIVED: return 2566;
    default: return -1;
    }
}
