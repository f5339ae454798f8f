#include "peercredentials.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool readCredentials(qintptr socketDescriptor, ucred& credentials)
{
    if (socketDescriptor < 0)
        return false;
    socklen_t size = sizeof(credentials);
    return ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
           && size == sizeof(credentials);
}

} // namespace

bool peerIsSameUser(qintptr socketDescriptor)
{
    ucred credentials{};
    return readCredentials(socketDescriptor, credentials) && credentials.uid == ::getuid();
}

qint64 peerProcessId(qintptr socketDescriptor)
{
    ucred credentials{};
    return readCredentials(socketDescriptor, credentials) ? credentials.pid : 0;
}
