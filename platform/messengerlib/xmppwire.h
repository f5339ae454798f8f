#pragma once

#include <QString>
#include <QXmppElement.h>

#include <string>

namespace HV {
namespace Messenger {

// What every protocol area of the session reads and writes the same way: the bounds on what a
// peer may send us, the namespaces of our own payloads, and the small conversions and builders
// the stanzas need. No class: a handful of constants and one-line helpers.
namespace Wire {

constexpr int kMaxBody = 65536;
constexpr int kMaxName = 256;
constexpr int kMaxAddress = 2048;
constexpr int kMaxListed = 500;
constexpr const char* kGameNs = "urn:quarn:messenger:game";
constexpr const char* kNickNs = "http://jabber.org/protocol/nick";
constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";

inline std::string u8(const QString& text)
{
    return text.toStdString();
}

inline std::wstring wide(const QString& text)
{
    return text.toStdWString();
}

inline QString bounded(const QString& text, int limit)
{
    return text.left(limit);
}

inline QXmppElement element(const QString& tag, const QString& ns = QString())
{
    QXmppElement e;
    e.setTagName(tag);
    if (!ns.isEmpty())
        e.setAttribute("xmlns", ns);
    return e;
}

inline QXmppElement textElement(const QString& tag, const QString& text)
{
    QXmppElement e = element(tag);
    e.setValue(text);
    return e;
}

} // namespace Wire
} // namespace Messenger
} // namespace HV
