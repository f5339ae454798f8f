#include "qrestmgr.h"

#include "applicationnetwork.h"
#include "trustedcertificates.h"
#include "webapicommon.h"
#include "weblog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <memory>

namespace {

constexpr int kMaxAttempts = 3;
// No answer of the platform comes near this; a larger one is refused, not kept in memory.
constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;
const char* const kTooLargeText = "The answer is larger than the client accepts";

QByteArray encoded(const QString& text)
{
    // Unreserved characters only: "+", "&", "=" and "%" in a value must reach the server as data.
    return QUrl::toPercentEncoding(text);
}

QByteArray formPairs(const QMap<QString, QString>& params)
{
    QByteArray body;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        body += encoded(it.key()) + '=' + encoded(it.value()) + '&';
    return body;
}

QByteArray queryText(const QMap<QString, QString>& params)
{
    if (params.isEmpty())
        return {};
    QByteArray query = formPairs(params);
    query.chop(1);
    return '?' + query;
}

QByteArray multipartBody(const QMap<QString, QString>& params, const QByteArray& boundary)
{
    QByteArray body;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + encoded(it.key()) + "\"\r\n\r\n";
        body += it.value().toUtf8() + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

QByteArray contentType(int bodyKind, const QByteArray& boundary)
{
    switch (bodyKind) {
    case QRestMgr::Multipart: return "multipart/form-data; boundary=" + boundary;
    case QRestMgr::Form: return "application/x-www-form-urlencoded";
    case QRestMgr::Json: return "application/json";
    default: return {};
    }
}

// Qt's error texts for HTTP statuses name the whole address; the query may hold a token.
QString loggableError(const QString& error, const QUrl& url)
{
    QString text = error;
    const QString full = url.toString();
    text.replace(full, withoutQuery(full));
    const QString encodedFull = QString::fromLatin1(url.toEncoded());
    text.replace(encodedFull, withoutQuery(encodedFull));
    return text;
}

void logFailure(const char* operation, const QNetworkReply& reply, const QString& result)
{
    writeWebLog(QStringLiteral("QRestMgr::%1  Failed, ").arg(QLatin1String(operation)) +
                QStringLiteral(" url=%1, res=%2")
                    .arg(withoutQuery(reply.url().toString()), loggableError(result, reply.url())));
}

bool isRetryable(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
}

// Aborts the reply once its answer announces or reaches more than the cap.
void capAnswer(QNetworkReply* reply)
{
    const auto tooLarge = [reply](qint64 bytes) {
        if (bytes > kMaxAnswerBytes && !reply->property("tooLarge").toBool()) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
        tooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [tooLarge](qint64 received, qint64) { tooLarge(received); });
}

// A token, a password or an application's secret among the parameters (memo requests carry
// theirs inside a JSON value).
bool carriesSecret(const QMap<QString, QString>& params)
{
    static const QStringList kSecretNames{"access_token", "refresh_token", "user_pwd", "application_secret"};
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (kSecretNames.contains(it.key()))
            return true;
        for (const QString& name : kSecretNames) {
            if (it.value().contains(QLatin1Char('"') + name + QLatin1Char('"')))
                return true;
        }
    }
    return false;
}

const char* const kPlainSecretText = "A token or password is never sent without TLS";

bool wasTooLarge(const QNetworkReply& reply)
{
    return reply.property("tooLarge").toBool();
}

// The body, or the text that stands for the failure.
QString outcome(QNetworkReply& reply)
{
    if (wasTooLarge(reply))
        return QString::fromLatin1(kTooLargeText);
    if (reply.error() == QNetworkReply::SslHandshakeFailedError)
        return QStringLiteral("%1: %2").arg(QLatin1String(kUnverifiedServerText), reply.errorString());
    if (reply.error() != QNetworkReply::NoError)
        return reply.errorString();
    return QString::fromUtf8(reply.readAll());
}

} // namespace

struct QRestMgr::Prepared
{
    QNetworkRequest request;
    QByteArray body;
    bool isGet = false;
    bool refused = false;
};

QRestMgr::QRestMgr(QObject* parent)
    : QObject(parent)
{
}

bool QRestMgr::hasApplicationManager()
{
    return applicationNetworkManager() != nullptr;
}

QByteArray QRestMgr::makeBody(const QMap<QString, QString>& params, bool asQuery, int bodyKind,
                              const QByteArray& boundary)
{
    if (asQuery)
        return queryText(params);
    if (bodyKind == Json) {
        QString joined;
        for (const QString& value : params)
            joined += value;
        return joined.toUtf8();
    }
    if (bodyKind == Multipart)
        return multipartBody(params, boundary);
    return formPairs(params);
}

QRestMgr::Prepared QRestMgr::prepare(const QString& url, const QMap<QString, QString>& params, int bodyKind,
                                     bool isGet, int port, bool https) const
{
    Prepared prepared;
    prepared.isGet = isGet;
    const QByteArray boundary = bodyKind == Multipart && !isGet
        ? QUuid::createUuid().toByteArray(QUuid::Id128)
        : QByteArray();
    prepared.body = makeBody(params, isGet, bodyKind, boundary);

    QUrl address(isGet ? url + QString::fromUtf8(prepared.body) : url, QUrl::TolerantMode);
    if (isGet)
        prepared.body.clear();
    // An https address is always verified TLS on its own port, whatever the caller's flag says.
    const bool secure = address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (https || secure)
        prepared.request.setSslConfiguration(trustedSslConfiguration());
    else
        address.setPort(port);
    prepared.refused = !secure && carriesSecret(params);
    prepared.request.setUrl(address);

    const QByteArray type = contentType(bodyKind, boundary);
    if (!type.isEmpty())
        prepared.request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    return prepared;
}

QNetworkReply* QRestMgr::send(QNetworkAccessManager& manager, const Prepared& prepared)
{
    QNetworkReply* reply = prepared.isGet ? manager.get(prepared.request) : manager.post(prepared.request, prepared.body);
    capAnswer(reply);
    return reply;
}

QString QRestMgr::httpRequest(const QString& url, const QMap<QString, QString>& params, int bodyKind, bool isGet,
                              int port, bool https, int timeoutMs)
{
    if (!hasApplicationManager())
        return {};
    const Prepared prepared = prepare(url, params, bodyKind, isGet, port, https);
    if (prepared.refused) {
        writeWebLog(QStringLiteral("QRestMgr::httpRequest  Refused, url=%1").arg(withoutQuery(url)));
        return QString::fromLatin1(kPlainSecretText);
    }

    QString result;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        // Made on the calling thread: loader threads use this form too.
        QNetworkAccessManager manager;
        QTimer inactivity;
        inactivity.setSingleShot(true);
        inactivity.setInterval(timeoutMs);
        QEventLoop loop;
        QNetworkReply* reply = send(manager, prepared);

        connect(reply, &QNetworkReply::finished, &loop, [&] {
            inactivity.stop();
            loop.quit();
        });
        connect(&inactivity, &QTimer::timeout, &loop, [&] {
            loop.quit();
            reply->abort();
        });
        connect(reply, &QNetworkReply::downloadProgress, &inactivity, [&] { inactivity.start(); });
        inactivity.start();
        if (reply->isRunning())
            loop.exec();

        const QNetworkReply::NetworkError error = reply->error();
        result = outcome(*reply);
        reply->close();
        if (error == QNetworkReply::NoError)
            return result;
        if (!isRetryable(error) || wasTooLarge(*reply) || attempt == kMaxAttempts) {
            logFailure("httpRequest", *reply, result);
            return result;
        }
    }
    return result;
}

void QRestMgr::httpRequestAsync(const QString& url, const QMap<QString, QString>& params, QObject* receiver,
                                const char* member, int bodyKind, bool isGet, int port, bool https, int timeoutMs)
{
    const QByteArray memberName(member ? member : "");
    if (!hasApplicationManager()) {
        // Nothing is sent this early; the receiver still gets its one answer.
        if (receiver && !memberName.isEmpty())
            QMetaObject::invokeMethod(receiver, memberName.constData(), Qt::AutoConnection, Q_ARG(QString, QString()));
        return;
    }
    const Prepared prepared = prepare(url, params, bodyKind, isGet, port, https);
    if (prepared.refused) {
        writeWebLog(QStringLiteral("QRestMgr::httpRequestAsync  Refused, url=%1").arg(withoutQuery(url)));
        if (receiver && !memberName.isEmpty())
            QMetaObject::invokeMethod(receiver, memberName.constData(), Qt::QueuedConnection,
                                      Q_ARG(QString, QString::fromLatin1(kPlainSecretText)));
        return;
    }

    // The manager owns the reply, the reply owns its timers: one deleteLater frees them all.
    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = send(*manager, prepared);

    auto* inactivity = new QTimer(reply);
    inactivity->setInterval(timeoutMs);
    connect(inactivity, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, inactivity, [inactivity] { inactivity->start(); });
    connect(reply, &QNetworkReply::finished, inactivity, &QTimer::stop);
    inactivity->start();

    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(timeoutMs);

    const bool wantsAnswer = receiver && !memberName.isEmpty();
    const QPointer<QObject> target(receiver);
    connect(reply, &QNetworkReply::finished, this, [this, reply, manager, target, wantsAnswer, memberName] {
        // A receiver that went away in the meantime gets nothing.
        QObject* const stillThere = wantsAnswer ? target.data() : nullptr;
        if (!wantsAnswer || stillThere)
            onHttpAsyncFinished(reply, stillThere, memberName);
        else
            reply->close();
        manager->deleteLater();
    });
}

void QRestMgr::onHttpAsyncFinished(QNetworkReply* reply, QObject* receiver, const QByteArray& member)
{
    const QString result = outcome(*reply);
    if (reply->error() != QNetworkReply::NoError)
        logFailure("httpRequestAsync", *reply, result);
    reply->close();
    // Queued: receivers open boxes and sign-in windows whose event loops must not run inside
    // the network manager's delivery of this reply.
    if (receiver && !member.isEmpty())
        QMetaObject::invokeMethod(receiver, member.constData(), Qt::QueuedConnection, Q_ARG(QString, result));
}
