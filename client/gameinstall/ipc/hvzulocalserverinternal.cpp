#include "hvzulocalserverinternal.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "internalsocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "platform/os/startedprocesses.h"

#include "client/core/startupvalues.h"
#include "client/records/userinfo.h"
#include "client/webapi/webapicert.h"

#include <QLocalSocket>
#include <QPointer>

#include <string>

namespace {

HVZULocalServerInternal*& current()
{
    static HVZULocalServerInternal* server = nullptr;
    return server;
}

void send(LocalServer& server, const QPointer<QLocalSocket>& socket, IPC_PROTOCOL kind, const QByteArray& record)
{
    if (socket)
        server.sendPacket(socket, kind, record.constData(), static_cast<unsigned short>(record.size()));
}

} // namespace

const QString HVZULocalServerInternal::kChannelName = QStringLiteral("hvzu_ipc_server_persistent");

HVZULocalServerInternal::HVZULocalServerInternal(QObject* parent, const QString& name)
    : LocalServer(parent, name)
    , m_sessionCheck([this](const QPointer<QLocalSocket>& socket) {
        send(*this, socket, IPC_SESSION_RES, IpcSessionRes().toBytes());
    }, this)
{
    current() = this;
    connect(&WebapiCert::Instance(), &WebapiCert::signalTokenRenewed, this,
            [](const QString& token) { CommandFacade::Instance().onRefreshToken(token); });
}

HVZULocalServerInternal::~HVZULocalServerInternal()
{
    if (current() == this)
        current() = nullptr;
}

HVZULocalServerInternal* HVZULocalServerInternal::instance()
{
    return current();
}

bool HVZULocalServerInternal::isKnown(QLocalSocket* socket) const
{
    return StartedProcesses::instance().isStartedByClient(peerProcess(socket));
}

void HVZULocalServerInternal::onClientConnected(QLocalSocket* socket)
{
    InternalSocketController::Instance().addHelperSocket(socket);
}

void HVZULocalServerInternal::onClientDisconnected(QLocalSocket* socket)
{
    InternalSocketController::Instance().removeHelperSocket(socket);
}

void HVZULocalServerInternal::onMessageProc(QLocalSocket* socket, IPC_PROTOCOL kind, void* data)
{
    const char* bytes = static_cast<const char*>(data);
    switch (kind) {
    case IPC_SESSION_CHECK_REQ:
        onSessionCheck(socket);
        break;
    case IPC_HELPER_TYPE_REQ:
        InternalSocketController::Instance().setHelperType(socket, IpcHelperTypeReq::fromBytes(bytes).type);
        break;
    case IPC_USER_INFO_REQ:
        onUserInfo(socket);
        break;
    case IPC_HELPER_REFRESH_REQ:
        onRefresh(socket, bytes);
        break;
    default:
        break;
    }
}

void HVZULocalServerInternal::onSessionCheck(QLocalSocket* socket)
{
    m_sessionCheck.check(socket);
}

void HVZULocalServerInternal::onUserInfo(QLocalSocket* socket)
{
    // Before sign-in there is no member: the record stays all zero.
    IpcUserInfoRes answer;
    if (const HvType::UserInfo* member = SessionContext::user()) {
        answer.memberNo = member->memberInfo().member_no;
        answer.userId = QByteArray::fromStdString(member->getUserId());
        answer.jid = QByteArray::fromStdString(member->getJid());
    }
    send(*this, socket, IPC_USER_INFO_RES, answer.toBytes());
}

void HVZULocalServerInternal::onRefresh(QLocalSocket* socket, const char* data)
{
    const QPointer<QLocalSocket> guard(socket);
    IpcHelperTokenRes answer;
    if (!isKnown(socket)) {
        qWarning("HVZULocalServerInternal   a token request from an unknown process is refused");
        answer.failed = true;
        answer.result = -1;
        send(*this, guard, IPC_HELPER_TOKEN_RES, answer.toBytes());
        return;
    }
    const IpcAppRefreshReq request = IpcAppRefreshReq::fromBytes(data);
    CommandFacade::Instance().requestAuthTokenRenewal(
        request.appKey, request.appSecret, request.refreshToken, this,
        [this, guard](int result, const IpcTokenSet& tokens, int) {
            IpcHelperTokenRes renewed;
            renewed.failed = result != 0;
            renewed.result = result;
            renewed.tokens = tokens;
            send(*this, guard, IPC_HELPER_TOKEN_RES, renewed.toBytes());
        });
}

void HVZULocalServerInternal::broadcastAccessToken(const QString& token)
{
    const QList<QLocalSocket*> subscribers =
        InternalSocketController::Instance().getHelperSockets(InternalSocketController::kTokenSubscriberType);
    if (subscribers.isEmpty())
        return;
    const QByteArray record = IpcAccessTokenPush{token.toUtf8()}.toBytes();
    for (QLocalSocket* socket : subscribers) {
        if (isKnown(socket))
            send(*this, socket, IPC_ACCESS_TOKEN_PUSH, record);
    }
}
