#include "qrestmgr.h"

#include "replylimits.h"
#include "trustedtls.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const char* contentTypeHeader(int contentType)
{
    switch (contentType) {
    case QRestMgr::Multipart: return "multipart/form-data";
    case QRestMgr::Form: return "application/x-www-form-urlencoded";
    case QRestMgr::Json: return "application/json";
    default: return nullptr;
    }
}

QByteArray encoded(const QString& text) { return QUrl::toPercentEncoding(text); }

} // namespace

QByteArray QRestMgr::formBody(const QMap<QString, QString>& params)
{
    QByteArray body;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (!body.isEmpty())
            body.append('&');
        body.append(encoded(it.key())).append('=').append(encoded(it.value()));
    }
    return body;
}

QByteArray QRestMgr::jsonBody(const QMap<QString, QString>& params)
{
    QByteArray body;
    for (const QString& value : params)
        body.append(value.toUtf8());
    return body;
}

QUrl QRestMgr::requestUrl(const QString& url, const QMap<QString, QString>& params, bool isGet, int port)
{
    QUrl target(url, QUrl::TolerantMode);
    if (isGet && !params.isEmpty()) {
        // Parameters join a query the address already has instead of starting a second one.
        QString query = target.query(QUrl::FullyEncoded);
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            if (!query.isEmpty())
                query += QLatin1Char('&');
            query += QString::fromLatin1(encoded(it.key()) + '=' + encoded(it.value()));
        }
        target.setQuery(query, QUrl::StrictMode);
    }
    if (port > 0)
        target.setPort(port);
    return target;
}

QNetworkReply* QRestMgr::send(const QString& url, const QMap<QString, QString>& params, int contentType, bool isGet,
                              int port, bool secure, QObject* receiver, const char* slot)
{
    auto* manager = new QNetworkAccessManager(this);
    QNetworkRequest request(requestUrl(url, params, isGet, port));
    if (const char* type = contentTypeHeader(contentType))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(type));
    if (secure || request.url().scheme() == QLatin1String("https"))
        request.setSslConfiguration(messengerTlsConfiguration());
    request.setTransferTimeout(m_timeoutMs);
    for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
        request.setRawHeader(it.key(), it.value());

    QNetworkReply* reply = nullptr;
    if (isGet) {
        reply = manager->get(request);
    } else {
        const QByteArray body = contentType == Json ? jsonBody(params) : formBody(params);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        reply = manager->post(request, body);
    }
    // No answer of a server may hold the member up or fill the memory: a size cap, and the time
    // limit counts for the whole exchange, not only for a silent stretch.
    ReplyLimits::apply(reply, m_maxReplyBytes, m_timeoutMs);
    // The manager lives until its reply is done with; the receiver's slot runs first.
    if (receiver && slot)
        connect(manager, SIGNAL(finished(QNetworkReply*)), receiver, slot);
    connect(manager, &QNetworkAccessManager::finished, manager, &QObject::deleteLater);
    return reply;
}

QString QRestMgr::request(const QString& url, QMap<QString, QString> params, int contentType, bool isGet, int port,
                          bool secure, QObject* receiver, const char* slot)
{
    const ResultInfo result = requestResult(url, params, contentType, isGet, port, secure, receiver, slot);
    if (!result.ok && !result.text.isEmpty())
        qDebug() << result.text;
    return result.text;
}

ResultInfo QRestMgr::requestResult(const QString& url, QMap<QString, QString> params, int contentType, bool isGet,
                                   int port, bool secure, QObject* receiver, const char* slot)
{
    const bool waiting = !receiver || !slot;
    QNetworkReply* reply = send(url, params, contentType, isGet, port, secure, waiting ? nullptr : receiver, slot);
    if (!waiting)
        return {false, QString()};
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ResultInfo result;
    result.ok = reply->error() == QNetworkReply::NoError;
    result.text = result.ok ? QString::fromUtf8(reply->readAll()) : reply->errorString();
    reply->deleteLater();
    return result;
}
