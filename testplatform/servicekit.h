#pragma once

#include "testplatform/recordedrequest.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <functional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace testplatform {

class TestPlatform;

// What every service handler needs: the request decoded, recorded, and a JSON reply.
class ServiceKit
{
public:
    // Decodes "a=b&c=d" the way HTML forms encode it ("+" is a blank, %XX a UTF-8 byte).
    static QMap<QString, QString> decodeForm(const QByteArray& encoded);
    static RecordedRequest capture(const httplib::Request& request);
    // Captures the request and records it on the channel; returns the capture.
    static RecordedRequest record(TestPlatform& platform, const QString& channel, const httplib::Request& request);

    // A form field of the body, else a query item; empty when neither exists.
    static QString field(const RecordedRequest& request, const QString& name);
    static bool hasField(const RecordedRequest& request, const QString& name);

    // The platform's reply convention: the code as numeric text under "result" (the form every
    // reader of the client accepts), the payload under "value", and "message" (empty text when
    // none is given).
    static QJsonObject result(int code, const QJsonValue& value = QJsonValue(QJsonValue::Undefined),
                              const QString& message = QString());

    static void replyJson(httplib::Response& response, const QJsonObject& body, int status = 200);
    static void replyJson(httplib::Response& response, const QJsonValue& body, int status = 200);
    static void replyText(httplib::Response& response, const QString& text, int status = 200);

    // Registers a POST route whose body is read in full whatever its size: httplib's own form
    // handling refuses form bodies above 8 KiB with 413, which a client of ours never expects.
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    static void post(httplib::Server& server, const std::string& pattern, Handler handler);
};

} // namespace testplatform
