#pragma once

#include "client/core/csingleton.h"
#include "client/gameinstall/ipc/gamemessengerrelay.h"
#include "library/messengerlibrary.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>

class HVZULocalServer;
class QLocalSocket;
class SharedUserData;

// The relay between games on the local game server and the messenger's protocol bridge. A game
// reaches only the one-to-one rooms its own socket opened: it posts only into them and gets
// only their chats. Peer-to-peer system messages always go out in the member's own name, and
// one that answers a game's message goes back to that game. The friend count is kept in the
// shared user block. GUI thread.
class MessengerAdapter : public QObject,
                         public CSingleton<MessengerAdapter>,
                         public GameMessengerRelay,
                         public HV::MessengerUI::MessengerBridgeListener
{
    Q_OBJECT
    friend class CSingleton<MessengerAdapter>;

public:
    ~MessengerAdapter() override;

    // Listens to the bridge and installs the adapter as the games' relay; a null bridge removes
    // it. The bridge must outlive its use here (its owner sets null before it goes).
    void setBridge(HV::MessengerUI::MessengerBridge* bridge);
    HV::MessengerUI::MessengerBridge* bridge() const { return m_bridge; }
    void setGameServerSource(std::function<HVZULocalServer*()> source);
    // The shared block the friend count goes to (tests name their own).
    void setSharedBlockName(const QString& name);
    // Forgets which game opened which room (sign-out).
    void dropGames();
    int friendCount() const { return m_friendCount; }

    // GameMessengerRelay
    bool getFriendAt(int position, QString& memberNo, QString& nickname, QString& text) override;
    int startChat(QLocalSocket* game, const QString& memberNo) override;
    void endChat(QLocalSocket* game, int room) override;
    void sendMessage(QLocalSocket* game, int room, const QByteArray& text) override;
    void postSysMsgP2P(QLocalSocket* game, const QByteArray& senderId, quint16 senderLength,
                       const QByteArray& receiverId, quint16 receiverLength, const QByteArray& message,
                       quint16 messageLength) override;

    // MessengerBridgeListener; the roster arrives after the connection: counted when it comes,
    // not only on a change.
    void bridgeConnected() override;
    void bridgeDisconnected() override;
    void friendsChanged() override;
    void messageReceived(HV::Messenger::roomIndex room, const std::string& id, const std::wstring& message) override;
    void sysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
                   const char* msg, unsigned short msgLength) override;

private:
    MessengerAdapter();
    void updateFriendCount();
    bool ownsRoom(QLocalSocket* game, int room) const;
    QLocalSocket* p2pTarget(const std::string& fromId) const;
    HVZULocalServer* gameServer() const;

    HV::MessengerUI::MessengerBridge* m_bridge = nullptr;
    std::function<HVZULocalServer*()> m_gameServer;
    std::map<int, QPointer<QLocalSocket>> m_roomOwners;
    std::map<std::string, QPointer<QLocalSocket>> m_p2pAskers;
    std::unique_ptr<SharedUserData> m_shared;
    QString m_sharedName;
    int m_friendCount = 0;
};
