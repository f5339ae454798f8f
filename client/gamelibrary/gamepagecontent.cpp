#include "gamepagecontent.h"

#include "gamelibrarysource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QList<GamePageContent::Item> items(const QString& reply, const char* textKey)
{
    QList<GamePageContent::Item> list;
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    if (object.value(QLatin1String("result")).toVariant().toInt() != 0 || !object.value(QLatin1String("value")).isArray())
        return list;
    for (const QJsonValue& value : object.value(QLatin1String("value")).toArray()) {
        const QJsonObject entry = value.toObject();
        GamePageContent::Item item;
        item.text = entry.value(QLatin1String(textKey)).toString();
        item.link = GameLibrarySource::webAddress(entry.value(QLatin1String("link")).toString());
        item.picture = GameLibrarySource::webAddress(entry.value(QLatin1String("img")).toString());
        if (!item.text.isEmpty() || !item.picture.isEmpty())
            list << item;
    }
    return list;
}

} // namespace

QList<GamePageContent::Item> GamePageContent::banners(const QString& reply)
{
    return items(reply, "title");
}

QList<GamePageContent::Item> GamePageContent::timeline(const QString& reply)
{
    return items(reply, "msg");
}
