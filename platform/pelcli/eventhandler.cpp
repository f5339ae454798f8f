#include "eventhandler.h"

void EventHandler::onStopped(int, const char*) {}
void EventHandler::onDisconnected(int, const char*) {}
void EventHandler::onServiceError(int, const char*, int) {}
void EventHandler::onLobbyList(int, const char*, int) {}
void EventHandler::onRequestLobby(int, const char*, int) {}
void EventHandler::onCreateLobby(int, const char*, int) {}
void EventHandler::onJoinLobby(int, const char*, int) {}
void EventHandler::onLeaveLobby(int, const char*, int) {}
void EventHandler::onSetGameServer(int, const char*, int) {}
void EventHandler::onGetGameServer(int, const char*, int) {}
void EventHandler::onSetLobbyData(int, const char*, int) {}
void EventHandler::onGetLobbyData(int, const char*, int) {}
void EventHandler::onDelLobbyData(int, const char*, int) {}
void EventHandler::onUserJoined(int, const char*, int) {}
void EventHandler::onUserLeft(int, const char*, int) {}
void EventHandler::onSetUserReady(int, const char*, int) {}
void EventHandler::onStartGame(int, const char*, int) {}
void EventHandler::onLobbyInfo(const char*, int) {}
void EventHandler::onLobbyUsers(const char*, int) {}
EventHandler::~EventHandler() = default;
