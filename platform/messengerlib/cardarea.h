#pragma once

#include <QString>

#include <functional>

namespace HV {
namespace Messenger {

class XmppSession;

// Members' cards (vCard): the nickname and picture address every other area reads from them.
class CardArea
{
public:
    using Done = std::function<void(bool ok, QString nick, QString photo)>;

    explicit CardArea(XmppSession& session) : m_session(session) {}

    void request(const QString& bareJid, Done done);
    // The card asked for by the caller, reported with OnUserInfo.
    void userInfo(const QString& id);

private:
    XmppSession& m_session;
};

} // namespace Messenger
} // namespace HV
