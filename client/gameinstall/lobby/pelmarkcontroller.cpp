#include "pelmarkcontroller.h"

#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "lobbyrequest.h"
#include "pelmarkclientthread.h"
#include "client/gameinstall/session/sessioncontext.h"

#include "client/records/userinfo.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicommon.h"

PelmarkController::~PelmarkController()
{
    for (PelmarkClientThread* client : m_clients)
        delete client;
}

PelmarkClientThread* PelmarkController::getClient(QLocalSocket* socket)
{
    if (PelmarkClientThread* client = m_clients.value(socket))
        return client;
    if (!socket)
        return nullptr;
    const unsigned int gameNumber = GameSocketController::Instance().getGameNumber(socket).toUInt();
    quint64 memberNo = 0;
    QByteArray userId;
    QByteArray countryCode;
    if (const HvType::UserInfo* member = SessionContext::user()) {
        memberNo = static_cast<quint64>(member->memberInfo().member_no);
        userId = QByteArray::fromStdString(member->getUserId());
        countryCode = QByteArray::fromStdString(member->memberInfo().country_cd);
    }
    const ServiceEnvironment& environment = serviceEnvironment();
    auto* client = new PelmarkClientThread(gameNumber, memberNo, userId, getPublicIp().toUtf8(), countryCode,
                                           environment.lobbyHost, static_cast<unsigned int>(environment.lobbyPort));
    QObject::connect(client, &QThread::finished, client, &QObject::deleteLater);
    m_clients.insert(socket, client);
    return client;
}

void PelmarkController::removeClient(QLocalSocket* socket)
{
    PelmarkClientThread* client = m_clients.take(socket);
    if (!client)
        return;
    client->setStop();
    client->endSession();
    client->deleteLater();
}

void PelmarkController::request(QLocalSocket* socket, IPC_PROTOCOL kind, const char* data)
{
    if (PelmarkClientThread* client = getClient(socket))
        LobbyRequest::forward(*client, kind, data);
}
