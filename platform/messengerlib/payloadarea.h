#pragma once

#include "syspayload.h"

#include <QString>

class QXmppMessage;

namespace HV {
namespace Messenger {

class XmppSession;

// Our own system payloads: sent to a member or a room, and, as they come, checked against who
// may send each (senderpolicy.h) before they become callbacks.
class PayloadArea
{
public:
    explicit PayloadArea(XmppSession& session) : m_session(session) {}

    void send(const QString& to, bool room, const SysPayload& payload);
    void handle(const QXmppMessage& message, const SysPayload& payload, bool inRoom);

private:
    void handleRoom(const QXmppMessage& message, const SysPayload& payload);
    void handleDirect(const QXmppMessage& message, const SysPayload& payload);
    static void logDropped(const QXmppMessage& message, const SysPayload& payload, const char* why);

    XmppSession& m_session;
};

} // namespace Messenger
} // namespace HV
