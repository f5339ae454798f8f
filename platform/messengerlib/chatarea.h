#pragma once

#include <QString>
#include <QXmppMessage.h>

class QDomElement;

namespace HV {
namespace Messenger {

class XmppSession;

// Messages: chat with a member and its chat states (XEP-0085), and the first look at every
// message that comes, which hands invitations, payloads and room messages to their areas.
class ChatArea
{
public:
    explicit ChatArea(XmppSession& session) : m_session(session) {}

    void sendChat(const QString& to, bool room, const QString& text);
    void sendState(const QString& to, int state);
    void handleMessage(const QDomElement& stanza);

    static int stateBits(QXmppMessage::State state);

private:
    void handleChatMessage(const QXmppMessage& message);
    // Sent by a room under its own bare address to the signed-in member, not by an occupant.
    bool isFromRoomItself(const QXmppMessage& message) const;

    XmppSession& m_session;
};

} // namespace Messenger
} // namespace HV
