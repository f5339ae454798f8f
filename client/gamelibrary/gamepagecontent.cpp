#include "gamepagecontent.h"

#include "gamelibrarysource.h"
#include "platform/os/jsontext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QList<GamePageContent::Item> items(const QString& reply, const char* textKey)
{
    QList<GamePageContent::Item> list;
    const QJsonObject object = JsonText::read(reply.toUtf8()).object();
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

QMap<QString, qint64> GamePageContent::liveVersions(const QString& reply)
{
    QMap<QString, qint64> versions;
    const QJsonObject object = JsonText::read(reply.toUtf8()).object();
    const QJsonValue result = object.value(QLatin1String("result"));
    if (result.isUndefined() || result.toVariant().toInt() != 0 || !object.value(QLatin1String("value")).isObject())
        return versions;
    const QJsonObject value = object.value(QLatin1String("value")).toObject();
    for (auto it = value.constBegin(); it != value.constEnd(); ++it) {
        bool number = false;
        const qint64 version = it.value().toVariant().toString().toLongLong(&number);
        if (number && version >= 0)
            versions.insert(it.key(), version);
    }
    return versions;
}

QString GamePageContent::versionText(bool installed, const QString& installedVersion, qint64 live)
{
    bool number = false;
    const qint64 own = installedVersion.toLongLong(&number);
    if (installed && number) {
        if (live > own)
            return QCoreApplication::translate("GamePageContent", "Version %1 installed, version %2 available")
                .arg(own)
                .arg(live);
        return QCoreApplication::translate("GamePageContent", "Version %1").arg(own);
    }
    if (live >= 0)
        return QCoreApplication::translate("GamePageContent", "Latest version %1").arg(live);
    return {};
}
