#include "configgamming.h"

namespace conf {

void ConfigGamming::read(const QJsonObject& o)
{
    readBool(o, "useOverlay", useOverlay);
    readString(o, "shortcutOverlay", shortcutOverlay);
    readInt(o, "fpsCounter", fpsCounter);
    readString(o, "homepageUrl", homepageUrl);
    if (o.contains(QStringLiteral("homepageUrl")) && homepageUrl.isEmpty())
        homepageUrl = defaultHomepageUrl();
}

void ConfigGamming::write(QJsonObject& parent) const
{
    QJsonObject o;
    o.insert(QStringLiteral("useOverlay"), useOverlay);
    o.insert(QStringLiteral("shortcutOverlay"), shortcutOverlay);
    o.insert(QStringLiteral("fpsCounter"), fpsCounter);
    o.insert(QStringLiteral("homepageUrl"), homepageUrl);
    parent.insert(QLatin1String(key()), o);
}

} // namespace conf
