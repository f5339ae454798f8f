#pragma once

// The lobby SDK's callbacks, in the SDK's slot order. Every call comes on a thread of the
// SDK's own, one at a time; each JSON text is NUL-terminated UTF-8 and valid during the call
// only. Codes are the lobby service's result codes (0 success); `request` numbers the request
// a result answers.
class EventHandler
{
public:
    virtual void onStarted(int code, const char* json) = 0;
    virtual void onStopped(int code, const char* json);
    virtual void onDisconnected(int code, const char* json);
    virtual void onServiceError(int code, const char* json, int request);
    virtual void onLobbyList(int code, const char* json, int request);
    virtual void onRequestLobby(int code, const char* json, int request);
    virtual void onCreateLobby(int code, const char* json, int request);
    virtual void onJoinLobby(int code, const char* json, int request);
    virtual void onLeaveLobby(int code, const char* json, int request);
    virtual void onSetGameServer(int code, const char* json, int request);
    virtual void onGetGameServer(int code, const char* json, int request);
    virtual void onSetLobbyData(int code, const char* json, int request);
    virtual void onGetLobbyData(int code, const char* json, int request);
    virtual void onDelLobbyData(int code, const char* json, int request);
    virtual void onUserJoined(int code, const char* json, int request);
    virtual void onUserLeft(int code, const char* json, int request);
    virtual void onSetUserReady(int code, const char* json, int request);
    virtual void onStartGame(int code, const char* json, int request);
    virtual void onLobbyInfo(const char* json, int request);
    virtual void onLobbyUsers(const char* json, int request);
    virtual ~EventHandler();
};
