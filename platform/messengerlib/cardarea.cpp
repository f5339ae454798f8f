#include "cardarea.h"

#include "xmltext.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QDomElement>

namespace HV {
namespace Messenger {

using namespace Wire;

void CardArea::request(const QString& bareJid, Done done)
{
    m_session.sendIq("get", bareJid, XmlText().open("vCard", "vcard-temp").close().done(),
           [done](bool ok, const QDomElement& reply) {
               const QDomElement card = reply.firstChildElement("vCard");
               const QString nick = bounded(card.firstChildElement("NICKNAME").text(), kMaxName);
               const QString photo =
                   bounded(card.firstChildElement("PHOTO").firstChildElement("EXTVAL").text(), kMaxAddress);
               done(ok && !card.isNull(), nick, photo);
           });
}

void CardArea::userInfo(const QString& id)
{
    request(id, [this, id](bool ok, QString nick, QString photo) {
        const std::string key = u8(id);
        const std::wstring name = wide(nick);
        const std::string url = u8(photo);
        // A failed request (no answer, an error, a dropped connection) says nothing about the
        // card: what is known of the member stays and is what the answer reports.
        auto& known = m_session.roster().known();
        if (ok && known.contains(id)) {
            known[id].nickName = name;
            known[id].profileImageUrl = url;
        }
        m_session.post([key, name, url, ok](ClientState& s) {
            std::wstring shownName = name;
            std::string shownUrl = url;
            const auto it = s.friends.find(key);
            if (it != s.friends.end() && ok) {
                it->second.nickName = name;
                it->second.profileImageUrl = url;
            } else if (it != s.friends.end()) {
                shownName = it->second.nickName;
                shownUrl = it->second.profileImageUrl;
            }
            if (s.handler)
                s.handler->OnUserInfo(key, shownName, shownUrl);
        });
    });
}

} // namespace Messenger
} // namespace HV
