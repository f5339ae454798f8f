#include "blockingarea.h"

#include "rosterarea.h"
#include "storagearea.h"
#include "xmltext.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>
#include <QHash>
#include <QPair>
#include <QXmlStreamWriter>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

constexpr const char* kBlockedNs = "urn:quarn:messenger:blocked";

} // namespace

void BlockingArea::block(const QString& id)
{
    // The server hides a blocked member's card from us, so the name shown in the blocked list
    // is read now and kept in the user's private storage beside the list.
    m_session.cards().request(id, [this, id](bool, QString nick, QString photo) {
        // A member without a card keeps the name the friend list knows.
        if (nick.isEmpty())
            nick = QString::fromStdWString(m_session.roster().known().value(id).nickName);
        if (photo.isEmpty())
            photo = QString::fromStdString(m_session.roster().known().value(id).profileImageUrl);
        m_session.storage().load("blocked", kBlockedNs, [this, id, nick, photo](bool, QDomElement stored) {
            QString body;
            QXmlStreamWriter writer(&body);
            writer.writeStartElement("query");
            writer.writeDefaultNamespace("jabber:iq:private");
            writer.writeStartElement("blocked");
            writer.writeDefaultNamespace(kBlockedNs);
            int kept = 0;
            for (QDomElement member = stored.firstChildElement("member"); !member.isNull() && kept < kMaxListed;
                 member = member.nextSiblingElement("member"), ++kept) {
                if (member.attribute("jid") == id)
                    continue;
                writer.writeStartElement("member");
                for (const char* name : {"jid", "nick", "url"})
                    writer.writeAttribute(name, member.attribute(name));
                writer.writeEndElement();
            }
            writer.writeStartElement("member");
            writer.writeAttribute("jid", id);
            writer.writeAttribute("nick", nick);
            writer.writeAttribute("url", photo);
            writer.writeEndElement();
            writer.writeEndElement();
            writer.writeEndElement();
            m_session.storage().store(body, [this, id](bool) { sendBlock(id); });
        });
    });
}

void BlockingArea::sendBlock(const QString& id)
{
    const std::string key = u8(id);
    m_session.sendIq("set", QString(),
           XmlText().open("block", "urn:xmpp:blocking").open("item").attr("jid", id).close().close().done(),
           [this, key](bool ok, const QDomElement&) {
               if (!ok)
                   return;
               m_session.post([key](ClientState& s) {
                   if (s.handler)
                       s.handler->OnAddBlockingUser(key);
               });
           });
}

void BlockingArea::unblock(const QString& id)
{
    const std::string key = u8(id);
    m_session.sendIq("set", QString(),
           XmlText().open("unblock", "urn:xmpp:blocking").open("item").attr("jid", id).close().close().done(),
           [this, key](bool ok, const QDomElement&) {
               if (!ok)
                   return;
               m_session.post([key](ClientState& s) {
                   if (s.handler)
                       s.handler->OnRemoveBlockingUser(key);
               });
           });
}

void BlockingArea::unblockAll()
{
    m_session.sendIq("set", QString(), XmlText().open("unblock", "urn:xmpp:blocking").close().done(),
           [this](bool ok, const QDomElement&) {
               if (!ok)
                   return;
               m_session.post([](ClientState& s) {
                   if (s.handler)
                       s.handler->OnRemoveAllBlockingUser();
               });
           });
}

void BlockingArea::blockList(bool detail)
{
    m_session.sendIq("get", QString(), XmlText().open("blocklist", "urn:xmpp:blocking").close().done(),
           [this, detail](bool ok, const QDomElement& reply) {
               QStringList jids;
               const QDomElement list = reply.firstChildElement("blocklist");
               for (QDomElement item = list.firstChildElement("item"); ok && !item.isNull() && jids.size() < kMaxListed;
                    item = item.nextSiblingElement("item"))
                   jids.append(item.attribute("jid"));
               jids.sort();
               if (!detail) {
                   std::list<std::string> ids;
                   for (const QString& jid : jids)
                       ids.push_back(u8(jid));
                   m_session.post([ids](ClientState& s) {
                       if (s.handler)
                           s.handler->OnBlockingUserList(ids);
                   });
                   return;
               }
               m_session.storage().load("blocked", kBlockedNs, [this, jids](bool, QDomElement stored) {
                   QHash<QString, QPair<QString, QString>> names;
                   for (QDomElement member = stored.firstChildElement("member"); !member.isNull();
                        member = member.nextSiblingElement("member"))
                       names.insert(member.attribute("jid"),
                                    {bounded(member.attribute("nick"), kMaxName), bounded(member.attribute("url"), kMaxAddress)});
                   std::list<BlockingUserInfo> result;
                   for (const QString& jid : jids) {
                       const auto name = names.value(jid);
                       result.push_back({u8(jid.section('@', 0, 0)), u8(jid.section('@', 1)), wide(name.first),
                                         u8(name.second)});
                   }
                   m_session.post([result](ClientState& s) {
                       std::list<BlockingUserInfo> copy = result;
                       if (s.handler)
                           s.handler->OnBlockingUserListDetail(copy);
                   });
               });
           });
}

} // namespace Messenger
} // namespace HV
