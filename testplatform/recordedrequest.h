#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

namespace testplatform {

// One request as the platform received it, with its form and JSON already decoded so that
// tests compare values, not encodings.
struct RecordedRequest
{
    QString method;
    QString path;                       // without the query
    QMap<QString, QString> headers;     // names in lower case
    QMap<QString, QString> query;       // decoded query items
    QByteArray body;                    // raw, as sent
    QMap<QString, QString> form;        // decoded application/x-www-form-urlencoded fields
    QJsonValue json;                    // the body parsed as JSON, Undefined when it is not
    QString remoteAddress;

    QJsonObject toJson() const;
};

} // namespace testplatform
