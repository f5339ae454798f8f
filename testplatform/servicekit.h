#pragma once

#include "testplatform/recordedrequest.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

namespace httplib {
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
    // reader of the client accepts), the payload under "value", an optional "message".
    static QJsonObject result(int code, const QJsonValue& value = QJsonValue(QJsonValue::Undefined),
                              const QString& message = QString());

    static void replyJson(httplib::Response& response, const QJsonObject& body, int status = 200);
    static void replyJson(httplib::Response& response, const QJsonValue& body, int status = 200);
    static void replyText(httplib::Response& response, const QString& text, int status = 200);
};

} // namespace testplatform
