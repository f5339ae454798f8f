#include "qrestmgr.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

QRestMgr::QRestMgr(QObject* parent) : QObject(parent) {}

QByteArray QRestMgr::formText(const QMap<QString, QString>& params)
{
    QByteArray text;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        text += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value()) + '&';
    return text;
}

QByteArray QRestMgr::contentType(int contentKind)
{
    switch (contentKind) {
    case Multipart:
        return "multipart/form-data";
    case Form:
        return "application/x-www-form-urlencoded";
    case Json:
        return "application/json";
    default:
        return QByteArray();
    }
}

QByteArray QRestMgr::body(const QMap<QString, QString>& params, int contentKind)
{
    if (contentKind != Json)
        return formText(params);
    QByteArray text;
    for (const QString& value : params)
        text += value.toUtf8();
    return text;
}

QUrl QRestMgr::requestUrl(const QString& url, const QMap<QString, QString>& params, bool isGet, int port)
{
    QUrl target(url);
    if (isGet && !params.isEmpty()) {
        QByteArray query = formText(params);
        query.chop(1);  // a query has no trailing separator
        target = QUrl(url + '?' + QString::fromLatin1(query), QUrl::StrictMode);
    }
    if (target.port() == -1 && port > 0 && port < 65536)
        target.setPort(port);
    return target;
}

// Verification stays on; the test platform's CA joins the trusted ones when HVZU_CA_FILE names it.
void QRestMgr::applyTls(QNetworkRequest& request)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString caFile = qEnvironmentVariable("HVZU_CA_FILE");
    if (!caFile.isEmpty()) {
        QList<QSslCertificate> trusted = tls.caCertificates();
        trusted += QSslCertificate::fromPath(caFile, QSsl::Pem);
        tls.setCaCertificates(trusted);
    }
    request.setSslConfiguration(tls);
}

QString QRestMgr::SendRequest(QString url, QMap<QString, QString> params, int contentKind, bool isGet, int port,
                              bool secure, QObject* receiver, const char* slot)
{
    const bool async = receiver && slot;
    QEventLoop loop;
    auto* manager = new QNetworkAccessManager();
    if (async) {
        connect(manager, SIGNAL(finished(QNetworkReply*)), receiver, slot);
        // Runs after the receiver's slot: the reply and its manager go once the answer is handled.
        connect(manager, &QNetworkAccessManager::finished, manager, [manager](QNetworkReply* reply) {
            reply->deleteLater();
            manager->deleteLater();
        });
    } else {
        connect(manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    }

    QNetworkRequest request(requestUrl(url, params, isGet, port));
    const QByteArray type = contentType(contentKind);
    if (!type.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    if (secure)
        applyTls(request);
    request.setTransferTimeout(kTransferTimeoutMs);

    QNetworkReply* reply = nullptr;
    if (isGet) {
        reply = manager->get(request);
    } else {
        const QByteArray content = body(params, contentKind);
        request.setHeader(QNetworkRequest::ContentLengthHeader, content.size());
        reply = manager->post(request, content);
    }
    if (async)
        return QString();

    if (!reply->isFinished())
        loop.exec();
    QString result;
    if (reply->error() != QNetworkReply::NoError) {
        result = reply->errorString();
        // The address loses its query: it may carry a token.
        qDebug().noquote() << "QRestMgr::SendRequest   failed" << int(reply->error())
                           << request.url().adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    } else {
        result = QString::fromUtf8(reply->readAll());
    }
    delete reply;
    delete manager;
    return result;
}
