#pragma once

#include "client/core/csingleton.h"
#include "client/gameinstall/ipc/gamemessengerrelay.h"

#include "platform/messengerlib/messengertypes.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>

class HVZULocalServer;
class QLocalSocket;
class SharedUserData;

namespace HV {
namespace MessengerUI {
class HVMsgLibInterface;
}
}

// The relay between games on the local game server and the messenger's protocol bridge. A game
// reaches only the one-to-one rooms its own socket opened: it posts only into them and gets
// only their chats. Peer-to-peer system messages always go out in the member's own name, and
// one that answers a game's message goes back to that game. The friend count is kept in the
// shared user block. GUI thread.
class MessengerAdapter : public QObject, public CSingleton<MessengerAdapter>, public GameMessengerRelay
{
    Q_OBJECT
    friend class CSingleton<MessengerAdapter>;

public:
    ~MessengerAdapter() override;

    // Connects the bridge's signals once per bridge and installs the adapter as the games'
    // relay; a null bridge removes it.
    void setMsgLibInterface(HV::MessengerUI::HVMsgLibInterface* bridge);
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

public slots:
    void slotOnConnect();
    void slotOnDisconnect();
    void slotOnFriendAdded(const std::string& id);
    void slotOnFriendRemoved(const std::string& id);
    // The roster arrives after the connection: counted when it comes, not only on a change.
    void slotOnFriendList();
    void slotOnReceiveMessage(HV::Messenger::roomIndex room, const std::string& id, const std::wstring& message);
    void slotOnSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                         unsigned short toIdLength, const char* msg, unsigned short msgLength);

private:
    MessengerAdapter();
    void updateFriendCount();
    bool ownsRoom(QLocalSocket* game, int room) const;
    QLocalSocket* p2pTarget(const std::string& fromId) const;
    HVZULocalServer* gameServer() const;

    QPointer<HV::MessengerUI::HVMsgLibInterface> m_bridge;
    const void* m_connectedBridge = nullptr;
    std::function<HVZULocalServer*()> m_gameServer;
    std::map<int, QPointer<QLocalSocket>> m_roomOwners;
    std::map<std::string, QPointer<QLocalSocket>> m_p2pAskers;
    std::unique_ptr<SharedUserData> m_shared;
    QString m_sharedName;
    int m_friendCount = 0;
};
