#pragma once

#include <QString>

namespace HV {
namespace Messenger {

class XmppSession;

// Blocking (XEP-0191), with the names of the blocked members kept in private storage.
class BlockingArea
{
public:
    explicit BlockingArea(XmppSession& session) : m_session(session) {}

    void block(const QString& id);
    void unblock(const QString& id);
    void unblockAll();
    void blockList(bool detail);

private:
    void sendBlock(const QString& id);

    XmppSession& m_session;
};

} // namespace Messenger
} // namespace HV
