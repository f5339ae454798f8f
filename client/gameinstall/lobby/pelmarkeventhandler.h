#pragma once

#include "platform/pelcli/eventhandler.h"

#include <condition_variable>
#include <mutex>

class HVZULocalServer;
class QLocalSocket;

// Turns the lobby SDK's JSON results into the game channel's lobby records and sends them to
// the game whose number the session was opened for. Runs on the SDK's thread; the records are
// handed to the game server, which sends them on its own thread and only while that game is
// still connected.
class PelmarkEventHandler : public EventHandler
{
public:
    // The socket is the connected game of that number, if any; without one nothing is sent.
    explicit PelmarkEventHandler(unsigned int gameNumber);
    ~PelmarkEventHandler() override;

    void onStarted(int code, const char* json) override;
    void onLobbyList(int code, const char* json, int request) override;
    void onRequestLobby(int code, const char* json, int request) override;
    void onCreateLobby(int code, const char* json, int request) override;
    void onJoinLobby(int code, const char* json, int request) override;
    void onLeaveLobby(int code, const char* json, int request) override;
    void onSetGameServer(int code, const char* json, int request) override;
    void onGetGameServer(int code, const char* json, int request) override;
    void onSetLobbyData(int code, const char* json, int request) override;
    void onGetLobbyData(int code, const char* json, int request) override;
    void onDelLobbyData(int code, const char* json, int request) override;
    void onSetUserReady(int code, const char* json, int request) override;
    void onStartGame(int code, const char* json, int request) override;
    void onLobbyInfo(const char* json, int request) override;
    void onLobbyUsers(const char* json, int request) override;

    // Waits until the service has answered the session start; false when it has not within
    // the time.
    bool waitStarted(int timeoutMs);
    QLocalSocket* socket() const { return m_socket; }

private:
    void sendResult(const char* operation, const char* json);

    HVZULocalServer* m_server;
    QLocalSocket* m_socket;
    std::mutex m_lock;
    std::condition_variable m_startedCondition;
    bool m_started = false;
};
