#include "chatarea.h"

#include "payloadarea.h"
#include "roomarea.h"
#include "syspayload.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>
#include <QXmppClient.h>
#include <QXmppUtils.h>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

QXmppMessage::State chatState(int bits)
{
    switch (bits) {
    case CHAT_STATE_ACTIVE: return QXmppMessage::Active;
    case CHAT_STATE_COMPOSING: return QXmppMessage::Composing;
    case CHAT_STATE_PAUSED: return QXmppMessage::Paused;
    case CHAT_STATE_INACTIVE: return QXmppMessage::Inactive;
    case CHAT_STATE_GONE: return QXmppMessage::Gone;
    default: return QXmppMessage::None;
    }
}

} // namespace

int ChatArea::stateBits(QXmppMessage::State state)
{
    switch (state) {
    case QXmppMessage::Active: return CHAT_STATE_ACTIVE;
    case QXmppMessage::Composing: return CHAT_STATE_COMPOSING;
    case QXmppMessage::Paused: return CHAT_STATE_PAUSED;
    case QXmppMessage::Inactive: return CHAT_STATE_INACTIVE;
    case QXmppMessage::Gone: return CHAT_STATE_GONE;
    default: return CHAT_STATE_NONE;
    }
}

void ChatArea::sendChat(const QString& to, bool room, const QString& text)
{
    if (!m_session.live())
        return;
    QXmppMessage message(QString(), to, text);
    message.setType(room ? QXmppMessage::GroupChat : QXmppMessage::Chat);
    if (!room)
        message.setState(QXmppMessage::Active);
    m_session.client()->sendPacket(message);
}

void ChatArea::sendState(const QString& to, int state)
{
    if (!m_session.live() || chatState(state) == QXmppMessage::None)
        return;
    QXmppMessage message(QString(), to);
    message.setType(m_session.rooms().has(to) ? QXmppMessage::GroupChat : QXmppMessage::Chat);
    message.setState(chatState(state));
    m_session.client()->sendPacket(message);
}

void ChatArea::handleMessage(const QDomElement& stanza)
{
    if (!m_session.signedIn())
        return;
    QXmppMessage message;
    message.parse(stanza);
    if (message.type() == QXmppMessage::Error)
        return;
    // The bound is on bytes: a character count lets three times as much through in Hangul.
    if (message.body().toUtf8().size() > kMaxBody) {
        qWarning("messenger: dropped an oversized message from %s", qPrintable(message.from()));
        return;
    }
    const QString fromBare = QXmppUtils::jidToBareJid(message.from());
    for (QDomElement x = stanza.firstChildElement("x"); !x.isNull(); x = x.nextSiblingElement("x")) {
        const QDomElement invite = x.firstChildElement("invite");
        if (x.namespaceURI() == QLatin1String(kMucUserNs) && !invite.isNull()) {
            // A mediated invitation is the room's own message to the member: an occupant's (a
            // room's address with a nickname, or a groupchat line) only quotes one.
            if (isFromRoomItself(message))
                m_session.rooms().handleInvitation(fromBare, invite, x);
            else
                qWarning("messenger: dropped an invitation that did not come from a room itself");
            return;
        }
    }
    const QDomElement sys = stanza.firstChildElement("sys");
    if (!sys.isNull()) {
        SysPayload payload;
        QString why;
        if (!SysPayload::parse(sys, &payload, &why)) {
            qWarning("messenger: dropped a payload from %s: %s", qPrintable(message.from()), qPrintable(why));
            return;
        }
        m_session.payloads().handle(message, payload, message.type() == QXmppMessage::GroupChat);
        return;
    }
    if (message.type() == QXmppMessage::GroupChat)
        m_session.rooms().handleMessage(message, stanza);
    else
        handleChatMessage(message);
}

bool ChatArea::isFromRoomItself(const QXmppMessage& message) const
{
    const QString to = QXmppUtils::jidToBareJid(message.to());
    return message.type() != QXmppMessage::GroupChat && QXmppUtils::jidToResource(message.from()).isEmpty() &&
           to.compare(QXmppUtils::jidToBareJid(m_session.account().jid), Qt::CaseInsensitive) == 0;
}

void ChatArea::handleChatMessage(const QXmppMessage& message)
{
    const QString peer = QXmppUtils::jidToBareJid(message.from());
    if (peer.isEmpty() || peer.compare(m_session.account().jid, Qt::CaseInsensitive) == 0)
        return;
    std::string id = u8(peer);
    std::wstring body = wide(message.body());
    const int state = stateBits(message.state());
    m_session.post([id = std::move(id), body = std::move(body), state](ClientState& s) {
        if (!s.chatting)
            return;
        int index = s.roomOf(id);
        const std::shared_ptr<bool> live = s.live;
        if (!body.empty()) {
            index = s.openRoom(id, CHAT_SESSION_SINGLE);
            s.chatting->OnReceiveMessage(index, id, body);
            if (!*live)
                return;
        }
        if (state != CHAT_STATE_NONE && index >= 0)
            s.chatting->OnChatState(index, id, ChatStateTypes(state));
    });
}

} // namespace Messenger
} // namespace HV
