#include "configmessenger.h"

#include <QJsonArray>

namespace conf {

void ConfigMessenger::read(const QJsonObject& o)
{
    readBool(o, "notiMessage", notiMessage);
    readBool(o, "soundMessage", soundMessage);
    readBool(o, "notiOnline", notiOnline);
    readBool(o, "soundOnline", soundOnline);
    readInt(o, "messageFlickering", messageFlickering);
    readBool(o, "dontDisturbGamming", dontDisturbGamming);
    readInt(o, "skin", skin);

    const QString skinsKey = QStringLiteral("skinContent");
    if (!o.contains(skinsKey))
        return;
    // The file's list replaces ours: a second load must not add every skin again.
    skinContent.clear();
    const QJsonArray skins = o.value(skinsKey).toArray();
    for (const QJsonValue& value : skins) {
        const QJsonObject entry = value.toObject();
        const QString title = QStringLiteral("title");
        const QString main = QStringLiteral("skinNameMain");
        const QString thumb = QStringLiteral("skinNameThumb");
        if (!entry.contains(title) || !entry.contains(main) || !entry.contains(thumb))
            continue;
        skinContent.append({entry.value(title).toString(), entry.value(main).toString(), entry.value(thumb).toString()});
    }
}

void ConfigMessenger::write(QJsonObject& parent) const
{
    QJsonArray skins;
    for (const SkinInfo& s : skinContent) {
        skins.append(QJsonObject{{QStringLiteral("title"), s.title},
                                 {QStringLiteral("skinNameMain"), s.skinNameMain},
                                 {QStringLiteral("skinNameThumb"), s.skinNameThumb}});
    }
    QJsonObject o;
    o.insert(QStringLiteral("notiMessage"), notiMessage);
    o.insert(QStringLiteral("soundMessage"), soundMessage);
    o.insert(QStringLiteral("notiOnline"), notiOnline);
    o.insert(QStringLiteral("soundOnline"), soundOnline);
    o.insert(QStringLiteral("messageFlickering"), messageFlickering);
    o.insert(QStringLiteral("dontDisturbGamming"), dontDisturbGamming);
    o.insert(QStringLiteral("skin"), skin);
    o.insert(QStringLiteral("skinContent"), skins);
    parent.insert(QLatin1String(key()), o);
}

} // namespace conf
