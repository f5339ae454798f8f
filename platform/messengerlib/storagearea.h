#pragma once

#include "messengertypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QDomElement;

namespace HV {
namespace Messenger {

class XmppSession;

// The user's private XML storage: the categories' order and the short messages, and the
// element store and load the blocked list keeps its names with.
class StorageArea
{
public:
    explicit StorageArea(XmppSession& session) : m_session(session) {}

    void getCategories();
    void setCategories(const std::string& owner, const QStringList& groups);
    void getShortMessages();
    void setShortMessages(const ShortMsgInfoList& list);

    // xml: the whole query element to store.
    void store(const QString& xml, std::function<void(bool)> done);
    void load(const QString& tag, const QString& ns, std::function<void(bool, QDomElement)> done);

private:
    XmppSession& m_session;
};

} // namespace Messenger
} // namespace HV
