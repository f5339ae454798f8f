#include "storagearea.h"

#include "xmltext.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

constexpr const char* kCategoriesNs = "urn:quarn:messenger:categories";
constexpr const char* kShortMessagesNs = "urn:quarn:messenger:shortmessages";

} // namespace

void StorageArea::store(const QString& xml, std::function<void(bool)> done)
{
    m_session.sendIq("set", QString(), xml, [done](bool ok, const QDomElement&) { done(ok); });
}

void StorageArea::load(const QString& tag, const QString& ns, std::function<void(bool, QDomElement)> done)
{
    m_session.sendIq("get", QString(), XmlText().open("query", "jabber:iq:private").open(tag, ns).close().close().done(),
           [done, tag](bool ok, const QDomElement& reply) {
               done(ok, reply.firstChildElement("query").firstChildElement(tag));
           });
}

void StorageArea::getCategories()
{
    const std::string owner = u8(m_session.account().jid);
    load("categories", kCategoriesNs, [this, owner](bool ok, QDomElement stored) {
        FriendGroupInfo info;
        info.id = owner;
        for (QDomElement group = stored.firstChildElement("group"); !group.isNull() && info.groups.size() < kMaxListed;
             group = group.nextSiblingElement("group"))
            info.groups.push_back(wide(bounded(group.text(), kMaxName)));
        m_session.post([ok, info](ClientState& s) {
            std::list<FriendGroupInfo> list{info};
            if (!ok)
                list.clear();
            if (s.handler)
                s.handler->OnGetFirendCategoryList(ok, list);
        });
    });
}

void StorageArea::setCategories(const std::string& owner, const QStringList& groups)
{
    XmlText xml;
    xml.open("query", "jabber:iq:private").open("categories", kCategoriesNs);
    for (const QString& group : groups)
        xml.text("group", group);
    store(xml.close().close().done(), [this, owner](bool ok) {
        m_session.post([ok, owner](ClientState& s) {
            if (s.handler)
                s.handler->OnSetFriendCategoryList(ok, owner);
        });
    });
}

void StorageArea::getShortMessages()
{
    load("shortmessages", kShortMessagesNs, [this](bool ok, QDomElement stored) {
        ShortMsgInfoList list;
        for (QDomElement item = stored.firstChildElement("message"); !item.isNull() && list.size() < kMaxListed;
             item = item.nextSiblingElement("message"))
            list.push_back({u8(bounded(item.attribute("key"), kMaxName)), u8(bounded(item.text(), kMaxBody))});
        m_session.post([ok, list](ClientState& s) {
            ShortMsgInfoList copy = list;
            if (s.handler)
                s.handler->OnGetShortMsgList(ok, copy);
        });
    });
}

void StorageArea::setShortMessages(const ShortMsgInfoList& list)
{
    // Each pair is one element with the key as attribute and the phrase as text.
    QString body;
    {
        QXmlStreamWriter writer(&body);
        writer.writeStartElement("query");
        writer.writeDefaultNamespace("jabber:iq:private");
        writer.writeStartElement("shortmessages");
        writer.writeDefaultNamespace(kShortMessagesNs);
        for (const ShortMsgInfo& item : list) {
            writer.writeStartElement("message");
            writer.writeAttribute("key", QString::fromStdString(item.key));
            writer.writeCharacters(QString::fromStdString(item.value));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndElement();
    }
    store(body, [this](bool ok) {
        m_session.post([ok](ClientState& s) {
            if (s.handler)
                s.handler->OnSetShortMsgList(ok);
        });
    });
}

} // namespace Messenger
} // namespace HV
