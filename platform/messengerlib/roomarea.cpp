#include "roomarea.h"

#include "chatarea.h"
#include "senderpolicy.h"
#include "xmltext.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>
#include <QXmppClient.h>
#include <QXmppMessage.h>
#include <QXmppPresence.h>
#include <QXmppUtils.h>

#include <list>
#include <memory>
#include <string>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

constexpr const char* kMucNs = "http://jabber.org/protocol/muc";

const char* affiliationText(int affiliation)
{
    switch (affiliation) {
    case ROOM_AFFILIATION_OUTCAST: return "outcast";
    case ROOM_AFFILIATION_MEMBER: return "member";
    case ROOM_AFFILIATION_ADMIN: return "admin";
    case ROOM_AFFILIATION_OWNER: return "owner";
    default: return "none";
    }
}

int affiliationOf(QXmppMucItem::Affiliation affiliation)
{
    switch (affiliation) {
    case QXmppMucItem::OutcastAffiliation: return ROOM_AFFILIATION_OUTCAST;
    case QXmppMucItem::MemberAffiliation: return ROOM_AFFILIATION_MEMBER;
    case QXmppMucItem::AdminAffiliation: return ROOM_AFFILIATION_ADMIN;
    case QXmppMucItem::OwnerAffiliation: return ROOM_AFFILIATION_OWNER;
    default: return ROOM_AFFILIATION_NONE;
    }
}

} // namespace

void RoomArea::discover()
{
    const int generation = m_session.generation();
    m_session.sendIq("get", m_session.account().jid.section('@', 1), QString(),
           [this, generation](bool ok, const QDomElement& reply) {
               if (!ok || generation != m_session.generation())
                   return;
               QStringList items;
               const QDomElement query = reply.firstChildElement("query");
               for (QDomElement item = query.firstChildElement("item"); !item.isNull() && items.size() < kMaxListed;
                    item = item.nextSiblingElement("item"))
                   items.append(item.attribute("jid"));
               m_conferences = SenderPolicy::conferenceServices(items);
               std::list<std::string> list;
               for (const QString& item : items)
                   list.push_back(u8(item));
               m_session.post([list](ClientState& s) {
                   s.disco = std::make_unique<std::list<std::string>>(list);
                   if (s.handler)
                       s.handler->OnDiscoItems(list);
               });
           });
}

void RoomArea::joinRoom(const QString& room)
{
    if (!m_session.live() || !SenderPolicy::isRoomAddress(room))
        return;
    m_occupants.insert(room, {});
    QXmppPresence join(QXmppPresence::Available);
    join.setTo(room + '/' + m_session.account().jid.section('@', 0, 0));
    QXmppElement x = element("x", kMucNs);
    QXmppElement history = element("history");
    history.setAttribute("maxstanzas", "0");
    x.appendChild(history);
    join.setExtensions({x});
    m_session.client()->sendPacket(join);
}

void RoomArea::leaveRoom(const QString& room)
{
    if (!m_occupants.contains(room))
        return;
    m_occupants.remove(room);
    QXmppPresence leave(QXmppPresence::Unavailable);
    leave.setTo(room + '/' + m_session.account().jid.section('@', 0, 0));
    m_session.client()->sendPacket(leave);
}

void RoomArea::handlePresence(const QXmppPresence& presence)
{
    const QString room = QXmppUtils::jidToBareJid(presence.from());
    const QString nick = QXmppUtils::jidToResource(presence.from());
    if (nick.isEmpty() || presence.type() == QXmppPresence::Error)
        return;
    const QXmppMucItem item = presence.mucItem();
    const QList<int> codes = presence.mucStatusCodes();
    const QString real = QXmppUtils::jidToBareJid(item.jid());
    const bool self = codes.contains(110);
    const int affiliation = affiliationOf(item.affiliation());
    auto& occupants = m_occupants[room];
    JoinState state = JOIN_STATE_JOINED;
    if (presence.type() == QXmppPresence::Unavailable) {
        state = codes.contains(307) ? JOIN_STATE_KICKED : codes.contains(301) ? JOIN_STATE_BANNED : JOIN_STATE_LEFT;
        occupants.remove(nick);
    } else {
        if (occupants.contains(nick))
            state = JOIN_STATE_CHANGED;
        occupants.insert(nick, real);
    }
    const bool created = self && codes.contains(201);
    if (created) {
        // A new room stays locked until its owner accepts the default configuration.
        m_session.sendIq("set", room,
               XmlText().open("query", "http://jabber.org/protocol/muc#owner").open("x", "jabber:x:data")
                   .attr("type", "submit").close().close().done(),
               [](bool, const QDomElement&) {});
    }
    const std::string roomId = u8(room);
    const std::string id = u8(real);
    const std::wstring name = wide(nick);
    const bool entered = self && state == JOIN_STATE_JOINED;
    m_session.post([roomId, id, name, state, affiliation, entered, created](ClientState& s) {
        const int index = s.roomOf(roomId);
        if (index < 0)
            return;
        ChatRoomInfo& info = s.rooms[index];
        if (state == JOIN_STATE_LEFT || state == JOIN_STATE_KICKED || state == JOIN_STATE_BANNED)
            info.occupants.erase(name);
        else
            info.occupants[name] = RoomOccupant{id, name, affiliation};
        const std::shared_ptr<bool> live = s.live;
        if (entered) {
            info.joined = true;
            if (s.chatting)
                created ? s.chatting->OnRoomCreation(index) : s.chatting->OnRoomJoined(index);
        }
        JoinState copy = state;
        if (*live && s.chatting)
            s.chatting->OnUpdateJoinState(index, id, name, copy, RoomAffiliations(affiliation));
    });
}

void RoomArea::invite(const QString& room, const QString& id, const QString& reason)
{
    if (!m_session.live())
        return;
    QXmppMessage message(QString(), room);
    message.setType(QXmppMessage::Normal);  // rooms take mediated invitations only as normal messages
    QXmppElement x = element("x", kMucUserNs);
    QXmppElement invitation = element("invite");
    invitation.setAttribute("to", id);
    invitation.appendChild(textElement("reason", reason));
    x.appendChild(invitation);
    message.setExtensions({x});
    m_session.client()->sendPacket(message);
}

void RoomArea::setSubject(const QString& room, const QString& subject)
{
    if (!m_session.live())
        return;
    QXmppMessage message(QString(), room);
    message.setType(QXmppMessage::GroupChat);
    message.setSubject(subject);
    m_session.client()->sendPacket(message);
}

void RoomArea::setAffiliation(const QString& room, const QString& realJid, int affiliation)
{
    m_session.sendIq("set", room,
           XmlText().open("query", "http://jabber.org/protocol/muc#admin").open("item")
               .attr("affiliation", affiliationText(affiliation)).attr("jid", realJid).close().close().done(),
           [](bool, const QDomElement&) {});
}

void RoomArea::handleMessage(const QXmppMessage& message, const QDomElement& stanza)
{
    const QString room = QXmppUtils::jidToBareJid(message.from());
    const QString nick = QXmppUtils::jidToResource(message.from());
    if (!m_occupants.contains(room))
        return;
    const std::string roomId = u8(room);
    if (!stanza.firstChildElement("subject").isNull()) {
        const std::wstring subject = wide(bounded(message.subject(), kMaxName * 4));
        m_session.post([roomId, subject](ClientState& s) {
            const int index = s.roomOf(roomId);
            if (index < 0)
                return;
            s.rooms[index].subject = subject;
            if (s.chatting)
                s.chatting->OnUpdateSubject(index, subject);
        });
    }
    if (nick.isEmpty() || nick == m_session.account().jid.section('@', 0, 0) || message.stamp().isValid())
        return;
    std::string id = u8(m_occupants[room].value(nick));
    std::wstring name = wide(nick);
    std::wstring body = wide(message.body());
    const int state = ChatArea::stateBits(message.state());
    m_session.post([roomId, id = std::move(id), name = std::move(name), body = std::move(body), state](ClientState& s) {
        const int index = s.roomOf(roomId);
        if (index < 0 || !s.chatting)
            return;
        const std::shared_ptr<bool> live = s.live;
        if (!body.empty())
            s.chatting->OnReceiveMessage(index, id, name, body);
        if (*live && state != CHAT_STATE_NONE)
            s.chatting->OnChatState(index, id, ChatStateTypes(state));
    });
}

RoomArea::Invitation RoomArea::readInvitation(const QDomElement& invite, const QDomElement& x)
{
    return {u8(QXmppUtils::jidToBareJid(invite.attribute("from"))),
            u8(bounded(invite.firstChildElement("reason").text(), kMaxBody)),
            u8(bounded(x.firstChildElement("password").text(), kMaxName))};
}

void RoomArea::handleInvitation(const QString& room, const QDomElement& invite, const QDomElement& x)
{
    if (!SenderPolicy::isConferenceRoom(room, m_conferences)) {
        qWarning("messenger: dropped an invitation from %s, not a room of this server", qPrintable(room));
        return;
    }
    const std::string roomId = u8(room);
    m_session.post([roomId, invitation = readInvitation(invite, x)](ClientState& s) {
        if (s.chatting)
            s.chatting->OnInvitationFromMultiChat(roomId, invitation.inviter, invitation.reason, invitation.password);
    });
}

} // namespace Messenger
} // namespace HV
