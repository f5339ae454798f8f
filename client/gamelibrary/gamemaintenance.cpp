#include "gamemaintenance.h"

#include "platform/os/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

qint64 msecs(const QJsonValue& value)
{
    return value.toVariant().toLongLong();
}

} // namespace

GameMaintenance GameMaintenance::fromReply(const QString& reply, const QDateTime& now)
{
    GameMaintenance state;
    const QJsonObject value = JsonText::read(reply.toUtf8()).object().value(QLatin1String("value")).toObject();
    const qint64 at = now.toMSecsSinceEpoch();
    for (const QJsonValue& item : value.value(QLatin1String("maintenance_info")).toArray()) {
        const QJsonObject entry = item.toObject();
        const bool started = !entry.contains(QLatin1String("start_dt")) || msecs(entry.value(QLatin1String("start_dt"))) <= at;
        const bool ended = entry.contains(QLatin1String("end_dt")) && msecs(entry.value(QLatin1String("end_dt"))) <= at;
        if (!item.isObject() || !started || ended)
            continue;
        state.active = true;
        state.message = entry.value(QLatin1String("msg")).toString();
        if (entry.contains(QLatin1String("end_dt")))
            state.end = QDateTime::fromMSecsSinceEpoch(msecs(entry.value(QLatin1String("end_dt"))));
        break;
    }
    return state;
}
