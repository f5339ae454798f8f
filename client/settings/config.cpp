#include "config.h"

namespace conf {

void Config::readBool(const QJsonObject& o, const char* key, bool& field)
{
    const QString name = QLatin1String(key);
    if (o.contains(name))
        field = o.value(name).toBool(false);
}

void Config::readInt(const QJsonObject& o, const char* key, int& field)
{
    const QString name = QLatin1String(key);
    if (o.contains(name))
        field = o.value(name).toInt(0);
}

void Config::readString(const QJsonObject& o, const char* key, QString& field)
{
    const QString name = QLatin1String(key);
    if (o.contains(name))
        field = o.value(name).toString(QString());
}

} // namespace conf
