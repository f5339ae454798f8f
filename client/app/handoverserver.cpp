#include "handoverserver.h"

#include "qtsingleapplication.h"

#include "client/gameinstall/hub/commandfacade.h"

#include <QByteArray>

const QString HandOverServer::kChannelName = QStringLiteral("hvzu_ipc_server");

HandOverServer::HandOverServer(QObject* parent)
    : LocalServer(parent, kChannelName)
{
}

QString HandOverServer::commandText(const void* payload)
{
    const char* field = static_cast<const char*>(payload);
    const int length = static_cast<int>(qstrnlen(field, ipcPayloadSize(IPC_COMMAND)));
    return QString::fromLocal8Bit(field, length);
}

void HandOverServer::onMessageProc(QLocalSocket*, IPC_PROTOCOL kind, void* data)
{
    if (kind != IPC_COMMAND || !data)
        return;
    const QString text = commandText(data);
    CommandFacade& hub = CommandFacade::Instance();
    hub.parsingProtocolHandlerCommand(text);
    // The hub raises the window itself for an empty text.
    if (!text.isEmpty()) {
        if (auto* application = qobject_cast<QtSingleApplication*>(hub.applicationTarget()))
            application->activateWindow();
    }
}
