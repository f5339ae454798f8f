#include "servicekit.h"

#include "testplatform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>
#include <QUrl>

#include <httplib.h>

namespace testplatform {

namespace {

QString decodeComponent(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

} // namespace

QMap<QString, QString> ServiceKit::decodeForm(const QByteArray& encoded)
{
    QMap<QString, QString> fields;
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.insert(decodeComponent(key), decodeComponent(value));
    }
    return fields;
}

RecordedRequest ServiceKit::capture(const httplib::Request& request)
{
    RecordedRequest captured;
    captured.method = QString::fromStdString(request.method);
    captured.path = QString::fromStdString(request.path);
    // httplib files the peer's and its own socket addresses among the headers; they are no
    // part of what the client sent.
    static const QStringList kPseudoHeaders{"remote_addr", "remote_port", "local_addr", "local_port"};
    for (const auto& [name, value] : request.headers) {
        const QString lower = QString::fromStdString(name).toLower();
        if (!kPseudoHeaders.contains(lower))
            captured.headers.insert(lower, QString::fromStdString(value));
    }
    const QByteArray target = QByteArray::fromStdString(request.target);
    const int question = target.indexOf('?');
    if (question >= 0)
        captured.query = decodeForm(target.mid(question + 1));
    captured.body = QByteArray::fromStdString(request.body);
    const QString contentType = captured.headers.value("content-type").toLower();
    if (contentType.startsWith("application/x-www-form-urlencoded"))
        captured.form = decodeForm(captured.body);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(captured.body, &error);
    if (error.error == QJsonParseError::NoError && !captured.body.isEmpty())
        captured.json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    else
        captured.json = QJsonValue(QJsonValue::Undefined);
    captured.remoteAddress = QString::fromStdString(request.remote_addr);
    return captured;
}

RecordedRequest ServiceKit::record(TestPlatform& platform, const QString& channel, const httplib::Request& request)
{
    const RecordedRequest captured = capture(request);
    platform.recorder().record(channel, captured);
    return captured;
}

QString ServiceKit::field(const RecordedRequest& request, const QString& name)
{
    if (request.form.contains(name))
        return request.form.value(name);
    return request.query.value(name);
}

bool ServiceKit::hasField(const RecordedRequest& request, const QString& name)
{
    return request.form.contains(name) || request.query.contains(name);
}

QJsonObject ServiceKit::result(int code, const QJsonValue& value, const QString& message)
{
    QJsonObject body;
    body.insert("result", QString::number(code));
    if (!value.isUndefined())
        body.insert("value", value);
    // Always present: the web-API libraries count a reply only when it carries "message".
    body.insert("message", message);
    return body;
}

void ServiceKit::replyJson(httplib::Response& response, const QJsonObject& body, int status)
{
    response.status = status;
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json; charset=utf-8");
}

void ServiceKit::replyJson(httplib::Response& response, const QJsonValue& body, int status)
{
    const QJsonDocument doc = body.isArray() ? QJsonDocument(body.toArray()) : QJsonDocument(body.toObject());
    response.status = status;
    response.set_content(doc.toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
}

void ServiceKit::replyText(httplib::Response& response, const QString& text, int status)
{
    response.status = status;
    response.set_content(text.toStdString(), "text/plain; charset=utf-8");
}

void ServiceKit::post(httplib::Server& server, const std::string& pattern, Handler handler)
{
    server.Post(pattern, [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response,
                                                        const httplib::ContentReader& reader) {
        httplib::Request full = request;
        full.body.clear();
        reader([&full](const char* data, size_t length) {
            full.body.append(data, length);
            return true;
        });
        handler(full, response);
    });
}

} // namespace testplatform
