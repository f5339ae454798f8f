#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QNetworkReply>
#include <QString>

namespace testplatform::test {

struct FetchResult
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QString errorText;
    QString location;  // the Location header of a redirect
};

// One real request through Qt's network stack, verified against caFile for HTTPS (no other
// CA is trusted, so a pass proves the platform's chain). Spins a local event loop.
FetchResult fetch(const QString& method, const QString& url, const QByteArray& body = {},
                  const QByteArray& contentType = {}, const QString& caFile = {}, int timeoutMs = 10000);

// Percent-encodes a form the way browsers do, so the platform's decoding is tested for real.
QByteArray encodeForm(const QList<QPair<QString, QString>>& fields);

} // namespace testplatform::test

namespace testplatform::test {

using Fields = QList<QPair<QString, QString>>;

// A form POST or a GET with the fields as query, answered JSON object (empty when not JSON).
QJsonObject postForm(const QString& url, const Fields& fields, const QString& caFile = {});
QJsonObject getQuery(const QString& url, const Fields& fields, const QString& caFile = {});

} // namespace testplatform::test
