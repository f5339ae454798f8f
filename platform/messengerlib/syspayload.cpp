#include "syspayload.h"

#include <QDomElement>
#include <QXmppElement.h>

namespace HV {
namespace Messenger {
namespace {

const char* const kTypes[] = {
    "invite",      "screenshot",  "voiceinvite", "voicecancel",  "voiceparent",   "voiceinfo",
    "nickname",    "profileimage", "gamepresence", "push",       "admin",         "p2p",
    "bothelp",     "bothelpgift", "bothelpcharge", "bothelpdice", "botcountdown", "botdicestart",
    "botdiceplay", "botdiceresult",
};

QXmppElement textElement(const QString& name, const QString& text)
{
    QXmppElement element;
    element.setTagName(name);
    element.setValue(text);
    return element;
}

} // namespace

bool SysPayload::isKnownType(const QString& type)
{
    for (const char* known : kTypes) {
        if (type == QLatin1String(known))
            return true;
    }
    return false;
}

QXmppElement SysPayload::toElement() const
{
    QXmppElement root;
    root.setTagName("sys");
    root.setAttribute("xmlns", kNamespace);
    root.setAttribute("type", type);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QXmppElement field = textElement("field", it.value());
        field.setAttribute("name", it.key());
        root.appendChild(field);
    }
    for (const QString& item : items)
        root.appendChild(textElement("item", item));
    return root;
}

bool SysPayload::parse(const QDomElement& element, SysPayload* out, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        *why = reason;
        return false;
    };
    if (element.tagName() != QLatin1String("sys") || element.namespaceURI() != QLatin1String(kNamespace))
        return refuse("not a system payload");
    SysPayload payload;
    payload.type = element.attribute("type");
    if (!isKnownType(payload.type))
        return refuse("unknown type");
    int total = 0;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString value = child.text();
        total += value.size();
        const bool data = child.tagName() == QLatin1String("field") && child.attribute("name") == QLatin1String("data");
        if (value.size() > (data ? kMaxDataLength : kMaxValueLength) || total > kMaxTotalLength)
            return refuse("value too long");
        if (child.tagName() == QLatin1String("field")) {
            const QString name = child.attribute("name");
            if (name.isEmpty() || name.size() > 64 || payload.fields.contains(name)
                || payload.fields.size() >= kMaxFields)
                return refuse("bad field");
            payload.fields.insert(name, value);
        } else if (child.tagName() == QLatin1String("item")) {
            if (payload.items.size() >= kMaxItems)
                return refuse("too many items");
            payload.items.append(value);
        } else {
            return refuse("unexpected element");
        }
    }
    *out = payload;
    return true;
}

} // namespace Messenger
} // namespace HV
