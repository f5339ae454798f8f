#pragma once

#include <QtGlobal>

// True when the process at the other end of a connected local socket runs as our own user.
// Read from the kernel (SO_PEERCRED), so a peer cannot claim another identity.
bool peerIsSameUser(qintptr socketDescriptor);
// The process that connected at the other end; 0 when it cannot be read.
qint64 peerProcessId(qintptr socketDescriptor);
