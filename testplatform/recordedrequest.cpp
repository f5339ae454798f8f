#include "recordedrequest.h"

namespace testplatform {

namespace {

QJsonObject mapToJson(const QMap<QString, QString>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

QJsonObject RecordedRequest::toJson() const
{
    QJsonObject object;
    object.insert("method", method);
    object.insert("path", path);
    object.insert("headers", mapToJson(headers));
    object.insert("query", mapToJson(query));
    object.insert("body", QString::fromUtf8(body));
    object.insert("form", mapToJson(form));
    if (!json.isUndefined())
        object.insert("json", json);
    object.insert("remote_address", remoteAddress);
    return object;
}

} // namespace testplatform
