#include "hvzulocalclient.h"

#include "ipcprotocol.h"
#include "localclient.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kTimeoutMs = 2000;
const char* const kServerName = "hvzu_ipc_server";

// The second start calls these from its main thread only.
std::unique_ptr<LocalClient>& channel()
{
    static std::unique_ptr<LocalClient> client;
    return client;
}

} // namespace

bool HVZULocalClient_Init()
{
    auto& client = channel();
    client = std::make_unique<LocalClient>();
    if (client->connectToServer(QString::fromLatin1(kServerName), kTimeoutMs))
        return true;
    client.reset();
    return false;
}

bool HVZULocalClient_PHCommand(const char* text, int length)
{
    auto& client = channel();
    if (!client)
        return false;
    QByteArray record(ipcPayloadSize(IPC_COMMAND), '\0');
    if (text && length > 0)
        memcpy(record.data(), text, std::min(length, int(record.size())));
    return client->sendPacket(IPC_COMMAND, record.constData(), static_cast<unsigned short>(record.size()))
           && client->waitForWritten(kTimeoutMs);
}

void HVZULocalClient_Term()
{
    auto& client = channel();
    if (!client)
        return;
    client->disconnectFromServer(kTimeoutMs);
    client.reset();
}
