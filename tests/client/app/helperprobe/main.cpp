// A helper program as any program of the member could be: on the client's helper channel it
// subscribes to the client's access token and asks for a renewal of an application's token,
// then writes what it got, one line each, into the file of its first argument:
//   "push"                 an access token pushed to it
//   "token <failed> <code>" the answer to its renewal
// It waits a moment before it connects, so that whoever started it can note it first, and ends
// after the milliseconds of its last argument.
//   helperprobe OUT KEY SECRET REFRESH MS
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "platform/localcontrol/localclient.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    QFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QThread::msleep(300);
    LocalClient client;
    if (!client.connectToServer(QStringLiteral("hvzu_ipc_server_persistent"), 3000))
        return 3;
    QObject::connect(&client, &LocalClient::packetReceived, [&out](unsigned short kind, const QByteArray& payload) {
        if (kind == IPC_ACCESS_TOKEN_PUSH)
            out.write("push\n");
        if (kind == IPC_HELPER_TOKEN_RES && payload.size() >= IpcHelperTokenRes::kSize) {
            const IpcHelperTokenRes answer = IpcHelperTokenRes::fromBytes(payload.constData());
            out.write(QByteArray("token ") + (answer.failed ? "1 " : "0 ") + QByteArray::number(answer.result) + "\n");
        }
        out.flush();
    });
    QObject::connect(&client, &LocalClient::disconnected, &app, &QCoreApplication::quit);
    const QByteArray subscribe = IpcHelperTypeReq{1}.toBytes();
    client.sendPacket(IPC_HELPER_TYPE_REQ, subscribe.constData(), quint16(subscribe.size()));
    const QByteArray renew = IpcAppRefreshReq{args.at(2), args.at(3), args.at(4)}.toBytes();
    client.sendPacket(IPC_HELPER_REFRESH_REQ, renew.constData(), quint16(renew.size()));
    QTimer::singleShot(args.at(5).toInt(), &app, &QCoreApplication::quit);
    return app.exec();
}
