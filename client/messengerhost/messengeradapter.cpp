#include "messengeradapter.h"

#include "client/gameinstall/ipc/hvzulocalserver.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"

#include "platform/os/shareduserdata.h"

#include <QLocalSocket>

#include <cstdlib>

using HV::MessengerUI::MessengerBridge;

namespace {

std::string bareId(const std::string& address)
{
    return address.substr(0, address.find('/'));
}

} // namespace

MessengerAdapter::MessengerAdapter()
    : m_sharedName(QLatin1String(SharedUserData::kBlockName))
{
}

MessengerAdapter::~MessengerAdapter()
{
    if (GameMessengerRelay::installed() == this)
        GameMessengerRelay::install(nullptr);
    if (m_bridge)
        m_bridge->setListener(nullptr);
}

void MessengerAdapter::setBridge(MessengerBridge* bridge)
{
    if (m_bridge && m_bridge != bridge)
        m_bridge->setListener(nullptr);
    m_bridge = bridge;
    GameMessengerRelay::install(bridge ? this : nullptr);
    // One listener per bridge, across sign-ins: every chat reaches the games once.
    if (bridge)
        bridge->setListener(this);
}

void MessengerAdapter::setGameServerSource(std::function<HVZULocalServer*()> source)
{
    m_gameServer = std::move(source);
}

void MessengerAdapter::setSharedBlockName(const QString& name)
{
    m_sharedName = name;
    m_shared.reset();
}

void MessengerAdapter::dropGames()
{
    m_roomOwners.clear();
    m_p2pAskers.clear();
}

HVZULocalServer* MessengerAdapter::gameServer() const
{
    return m_gameServer ? m_gameServer() : nullptr;
}

bool MessengerAdapter::getFriendAt(int position, QString& memberNo, QString& nickname, QString& text)
{
    if (!m_bridge || position < 0)
        return false;
    const HV::Messenger::FriendMap friends = m_bridge->friends();
    if (position >= int(friends.size()))
        return false;
    const HV::Messenger::FriendInfo& info = std::next(friends.begin(), position)->second;
    std::string id;
    std::string server;
    m_bridge->parseId(info.id, id, server);
    memberNo = QString::fromStdString(id);
    nickname = QString::fromStdWString(info.nickName);
    text = QString::fromStdString(info.extra);
    return true;
}

int MessengerAdapter::startChat(QLocalSocket* game, const QString& memberNo)
{
    const HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->loginInfo() : nullptr;
    if (!login || !game)
        return -1;
    const std::string fullId = memberNo.toStdString() + "@" + login->server;
    const int room = m_bridge->startChat(fullId);
    if (room >= 0)
        m_roomOwners[room] = game;
    return room;
}

bool MessengerAdapter::ownsRoom(QLocalSocket* game, int room) const
{
    const auto it = m_roomOwners.find(room);
    return game && it != m_roomOwners.end() && it->second == game;
}

void MessengerAdapter::endChat(QLocalSocket* game, int room)
{
    if (!m_bridge || !ownsRoom(game, room))
        return;
    m_roomOwners.erase(room);
    m_bridge->endChat(room);
}

void MessengerAdapter::sendMessage(QLocalSocket* game, int room, const QByteArray& text)
{
    if (!m_bridge || !ownsRoom(game, room))
        return;
    m_bridge->sendMessage(room, QString::fromUtf8(text).toStdWString());
}

void MessengerAdapter::postSysMsgP2P(QLocalSocket* game, const QByteArray&, quint16, const QByteArray& receiverId,
                                     quint16 receiverLength, const QByteArray& message, quint16 messageLength)
{
    const HV::Messenger::LoginInfo* login = m_bridge ? m_bridge->loginInfo() : nullptr;
    if (!login || !game || login->jid.empty())
        return;
    // A game speaks for the signed-in member only, whatever its record names.
    const std::string& own = login->jid;
    const QByteArray receiver = receiverId.left(qMin<int>(receiverLength, receiverId.size()));
    const QByteArray body = message.left(qMin<int>(messageLength, message.size()));
    m_p2pAskers[bareId(receiver.toStdString())] = game;
    m_bridge->postSysMsgP2P(own.data(), static_cast<unsigned short>(own.size()), receiver.constData(),
                            static_cast<unsigned short>(receiver.size()), body.constData(),
                            static_cast<unsigned short>(body.size()));
}

void MessengerAdapter::updateFriendCount()
{
    if (!m_bridge)
        return;
    m_friendCount = int(m_bridge->friends().size());
    if (!m_shared) {
        m_shared = std::make_unique<SharedUserData>();
        m_shared->create(m_sharedName);
    }
    m_shared->setFriendCount(m_friendCount);
}

void MessengerAdapter::bridgeConnected()
{
    updateFriendCount();
}

void MessengerAdapter::bridgeDisconnected()
{
    // The last count stays where games read it.
}

void MessengerAdapter::friendsChanged()
{
    updateFriendCount();
}

void MessengerAdapter::messageReceived(HV::Messenger::roomIndex room, const std::string& id,
                                            const std::wstring& message)
{
    HVZULocalServer* server = gameServer();
    const auto owner = m_roomOwners.find(room);
    if (!server || !m_bridge || owner == m_roomOwners.end() || !owner->second)
        return;
    std::string memberId;
    std::string domain;
    m_bridge->parseId(id, memberId, domain);
    const qint64 sender = std::strtoll(memberId.c_str(), nullptr, 10);
    server->sendChatMessage(owner->second, room, sender, QString::fromStdWString(message));
}

QLocalSocket* MessengerAdapter::p2pTarget(const std::string& fromId) const
{
    // Only the game that opened a session with that peer hears from it: a message from anyone
    // else belongs to no game, and never goes to whichever game happens to be connected.
    const auto asker = m_p2pAskers.find(bareId(fromId));
    return asker != m_p2pAskers.end() ? asker->second.data() : nullptr;
}

void MessengerAdapter::sysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                                       unsigned short toIdLength, const char* msg, unsigned short msgLength)
{
    HVZULocalServer* server = gameServer();
    if (!server || !fromId || !toId)
        return;
    QLocalSocket* target = p2pTarget(std::string(fromId, fromIdLength));
    if (!target)
        return;
    IpcSysMsgP2P record;
    record.senderId = QByteArray(fromId, qMin<int>(fromIdLength, IpcSysMsgP2P::kIdBytes));
    record.senderLength = fromIdLength;
    record.receiverId = QByteArray(toId, qMin<int>(toIdLength, IpcSysMsgP2P::kIdBytes));
    record.receiverLength = toIdLength;
    record.messageLength = static_cast<quint16>(qMin<int>(msgLength, IpcSysMsgP2P::kMessageBytes));
    record.message = msg ? QByteArray(msg, record.messageLength) : QByteArray();
    server->sendSysMsgP2P(target, &record);
}
