#pragma once

#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "platform/localcontrol/localserver.h"

#include <QPointer>
#include <QSet>
#include <QString>

class GameLobby;
class QLocalSocket;

// The game channel "hvzu_ipc_server": starts the in-game overlay host, runs platform URL
// commands, hands out tokens, relays chat and friend requests to the messenger and lobby
// requests to the lobby client, and carries chat texts, peer-to-peer messages and lobby
// results back. Tokens go only to games the client started (StartedProcesses); anyone else
// gets a refusal. GUI thread, except the lobby senders, which may be called from any thread.
class HVZULocalServer : public LocalServer
{
    Q_OBJECT
public:
    static const QString kChannelName;

    // The overlay host is started from "overlay" in programFolder (with its trailing "/"; empty
    // is the current folder).
    HVZULocalServer(QObject* parent, const QString& name = kChannelName, const QString& programFolder = QString());
    ~HVZULocalServer() override;

    // The application's game server; null while none exists.
    static HVZULocalServer* instance();

    // Where the games' lobby requests go; not owned, null drops them.
    void setLobby(GameLobby* lobby) { m_lobby = lobby; }

    // Renews a game application's token and sends the outcome to the game (kind 7, family 1).
    int renewGameToken(QLocalSocket* socket, const QString& appKey, const QString& appSecret,
                       const QString& refreshToken, QString& newRefreshToken, int& lifetime);

    void broadcastChatMessage(int room, qint64 senderMemberNo, const QString& text);
    // A chat text for one game (kind 26).
    void sendChatMessage(QLocalSocket* socket, int room, qint64 senderMemberNo, const QString& text);
    void sendSysMsgP2P(QLocalSocket* socket, const IpcSysMsgP2P* record);

    // The lobby results; nothing for a null socket or record, or a socket that has closed.
    void sendLobbyResult(QLocalSocket* socket, const IpcLobbyResult* record);
    void sendLobbyList(QLocalSocket* socket, const IpcLobbyList* record);
    void sendLobbyUserList(QLocalSocket* socket, const IpcLobbyUserList* record);
    void sendLobbyGameServer(QLocalSocket* socket, const IpcLobbyGameServer* record);
    void sendLobbyData(QLocalSocket* socket, const IpcLobbyData* record);
    void sendLobbyInfo(QLocalSocket* socket, const IpcLobbyInfo* record);

    // The overlay host's parameter text: value||code|"title", at most 1023 characters; the
    // token's field is empty, since every local user reads a process's arguments.
    static QString overlayParameters(quint32 value, const QString& gameCode, const QString& title);
    // What the overlay host reads on its standard input: the member's access token, one line.
    static QByteArray overlayInput(const QString& accessToken);

protected:
    void onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data) override;
    void onClientConnected(QLocalSocket* socket) override;
    void onClientDisconnected(QLocalSocket* socket) override;

private:
    // Sends to the socket while it is still one of ours; safe after a nested event loop.
    void sendTo(const QPointer<QLocalSocket>& socket, IPC_PROTOCOL kind, const QByteArray& record);
    // From another thread the packet is handed to this server's thread first.
    void sendFromAnyThread(QLocalSocket* socket, IPC_PROTOCOL kind, const QByteArray& record);

    void onCommand(QLocalSocket* socket, const char* data);
    void onHello(QLocalSocket* socket, const char* data);
    void onAppToken(QLocalSocket* socket, const char* data);
    void onAppRefresh(QLocalSocket* socket, const char* data);
    void onMessengerToken(QLocalSocket* socket);
    void onMessengerRefresh(QLocalSocket* socket, const char* data);
    void onMessengerRelay(QLocalSocket* socket, IPC_PROTOCOL kind, const char* data);
    void answerTokens(const QPointer<QLocalSocket>& socket, qint32 family, int result, const IpcTokenSet& tokens);
    bool mayReceiveTokens(QLocalSocket* socket) const;

    // Peers that run the client's own program.
    QSet<const QLocalSocket*> m_secondStarts;

    GameLobby* m_lobby = nullptr;
    const QString m_programFolder;
};
