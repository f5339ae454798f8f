#include "directoryarea.h"

#include "gamefriendrequest.h"
#include "xmltext.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>

#include <algorithm>
#include <vector>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

constexpr int kSearchPageSize = 10;

} // namespace

void DirectoryArea::lastActivity(const QString& id)
{
    const std::string key = u8(id);
    m_session.sendIq("get", id, XmlText().open("query", "jabber:iq:last").close().done(),
           [this, key, id](bool ok, const QDomElement& reply) {
               bool number = false;
               const long seconds = reply.firstChildElement("query").attribute("seconds").toLong(&number);
               // The server answers 0 for a member it has not seen leave (it keeps no record
               // across its restarts): for one not seen online since the sign-in that means none.
               const bool none = seconds == 0 && !m_session.presence().seenAvailable(id);
               const long value = ok && number && seconds >= 0 && !none ? seconds : -1;
               m_session.post([key, value](ClientState& s) {
                   const auto it = s.friends.find(key);
                   if (it != s.friends.end())
                       it->second.lastActivity = int(value);
                   long second = value;
                   if (s.handler)
                       s.handler->OnLastActivity(key, second);
               });
           });
}

void DirectoryArea::search(const std::string& key, const std::string& page, SearchKeyTypes type)
{
    const QString text = QString::fromStdString(key);
    const QString domain = m_session.account().jid.section('@', 1);
    XmlText xml;
    xml.open("query", "jabber:iq:search");
    if (type == SEARCH_KEY_MEMBER_ID)
        xml.text("email", text.contains('@') ? text : text + '@' + domain);
    else
        // The directory reads the e-mail field even when only the nickname is asked for; the key
        // goes into both, and no member has an e-mail address there.
        xml.text("nick", text).text("email", text);
    bool numeric = false;
    const int wanted = std::max(1, QString::fromStdString(page).toInt(&numeric));
    m_session.sendIq("set", domain, xml.close().done(), [this, key, page, type, wanted](bool ok, const QDomElement& reply) {
        std::vector<SearchInfoResult> all;
        const QDomElement query = reply.firstChildElement("query");
        for (QDomElement item = query.firstChildElement("item"); ok && !item.isNull() && int(all.size()) < kMaxListed;
             item = item.nextSiblingElement("item"))
            all.push_back({u8(item.attribute("jid")), wide(bounded(item.firstChildElement("nick").text(), kMaxName)), {}});
        std::sort(all.begin(), all.end(), [](const SearchInfoResult& a, const SearchInfoResult& b) { return a.id < b.id; });
        std::list<SearchInfoResult> pageItems;
        for (size_t i = size_t(wanted - 1) * kSearchPageSize; i < all.size() && pageItems.size() < kSearchPageSize; ++i)
            pageItems.push_back(all[i]);
        const QString condition = reply.firstChildElement("error").firstChildElement().tagName();
        const ErrorType error =
            ok ? ERROR_NONE : (condition == QLatin1String("not-acceptable") ? ERROR_INVALID_ARGUMENT : ERROR_SERVER);
        m_session.post([error, key, type, page, pageItems](ClientState& s) {
            std::list<SearchInfoResult> copy = pageItems;
            if (s.handler)
                s.handler->OnSearchResult(error, key, type, page, copy);
        });
    });
}

void DirectoryArea::gameFriends(const QString& webBase, long long memberNo, long long gameNo)
{
    if (!m_gameFriends)
        m_gameFriends = new GameFriendRequest(&m_session);
    m_gameFriends->ask(webBase, m_session.account().token, memberNo, gameNo, [this](bool ok, const GameFriendInfo& info) {
        m_session.post([ok, info](ClientState& s) {
            GameFriendInfo copy = info;
            if (s.handler)
                s.handler->OnGetGameFriendRecommend(ok, copy);
        });
    });
}

void DirectoryArea::voiceServer()
{
    m_session.sendIq("get", m_session.account().jid.section('@', 1),
           XmlText().open("services", "urn:xmpp:extdisco:2").attr("type", "mumble").close().done(),
           [this](bool ok, const QDomElement& reply) {
               const QDomElement service = reply.firstChildElement("services").firstChildElement("service");
               const std::string host = u8(bounded(service.attribute("host"), kMaxName));
               const std::string port = u8(bounded(service.attribute("port"), 8));
               const bool found = ok && !host.empty() && !port.empty();
               m_session.post([found, host, port](ClientState& s) {
                   if (s.handler)
                       s.handler->OnGetVoiceServerInfo(found, found ? host : std::string(), found ? port : std::string());
               });
           });
}

} // namespace Messenger
} // namespace HV
