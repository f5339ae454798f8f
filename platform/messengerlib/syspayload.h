#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QDomElement;
class QXmppElement;

namespace HV {
namespace Messenger {

// One of our own messenger payloads, for what XMPP has no element of its own (system
// messages, game presence): <sys xmlns="urn:quarn:messenger:sys" type="T"> with named
// <field name="k">v</field> values and an ordered list of <item>v</item>. Parsing is bounded:
// a payload over the limits, of an unknown type or malformed is refused whole.
struct SysPayload
{
    static constexpr const char* kNamespace = "urn:quarn:messenger:sys";
    static constexpr int kMaxFields = 16;
    static constexpr int kMaxItems = 64;
    static constexpr int kMaxValueLength = 16384;    // characters of one field or item
    static constexpr int kMaxDataLength = 87384;     // the "data" field: 65535 bytes in Base64
    static constexpr int kMaxTotalLength = 131072;   // characters of all values together

    QString type;
    QMap<QString, QString> fields;
    QStringList items;

    QString field(const QString& name) const { return fields.value(name); }

    QXmppElement toElement() const;
    // false (and why) for anything not within the limits; out is then unchanged.
    static bool parse(const QDomElement& element, SysPayload* out, QString* why);
    static bool isKnownType(const QString& type);
};

} // namespace Messenger
} // namespace HV
