#include "httpfetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace testplatform::test {

FetchResult fetch(const QString& method, const QString& url, const QByteArray& body, const QByteArray& contentType,
                  const QString& caFile, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!caFile.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromPath(caFile));
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(ssl);
    }
    QNetworkReply* reply = manager.sendCustomRequest(request, method.toLatin1(), body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();

    FetchResult result;
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.errorText = reply->errorString();
    result.location = QString::fromUtf8(reply->rawHeader("Location"));
    delete reply;
    return result;
}

QByteArray encodeForm(const QList<QPair<QString, QString>>& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

} // namespace testplatform::test

#include <QJsonDocument>

namespace testplatform::test {

QJsonObject postForm(const QString& url, const Fields& fields, const QString& caFile)
{
    const FetchResult reply = fetch("POST", url, encodeForm(fields), "application/x-www-form-urlencoded", caFile);
    return QJsonDocument::fromJson(reply.body).object();
}

QJsonObject getQuery(const QString& url, const Fields& fields, const QString& caFile)
{
    const QByteArray query = encodeForm(fields);
    const FetchResult reply = fetch("GET", query.isEmpty() ? url : url + "?" + QString::fromLatin1(query), {}, {}, caFile);
    return QJsonDocument::fromJson(reply.body).object();
}

} // namespace testplatform::test
