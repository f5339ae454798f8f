#include "pushservice.h"

#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

namespace testplatform {

namespace {

constexpr int kBadToken = 401;
constexpr int kBadRequest = 400;

} // namespace

void PushService::install(httplib::Server& server, TestPlatform& platform)
{
    ServiceKit::post(server, "/__test/push", [&platform](const httplib::Request& request, httplib::Response& response) {
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        const QString member = QString::number(body.value("member_no").toVariant().toLongLong());
        const QString text = body.value("text").toString();
        if (text.isEmpty()) {
            ServiceKit::replyJson(response, ServiceKit::result(kBadRequest, QJsonValue::Undefined, "no text"));
            return;
        }
        platform.fixtures().updateState("pushQueue", [&](const QJsonValue& stored) {
            QJsonObject queues = stored.toObject();
            QJsonArray queue = queues.value(member).toArray();
            queue.append(text);
            queues.insert(member, queue);
            return queues;
        });
        ServiceKit::replyJson(response, ServiceKit::result(0));
    });
    server.Get("/push/v1.0/pending", [&platform](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(platform, "push", request);
        const auto holder = TokenStore(platform.fixtures()).check(ServiceKit::field(captured, "access_token"));
        if (!holder) {
            ServiceKit::replyJson(response, ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token"));
            return;
        }
        QJsonArray pending;
        platform.fixtures().updateState("pushQueue", [&](const QJsonValue& stored) {
            QJsonObject queues = stored.toObject();
            pending = queues.take(QString::number(holder->memberNo)).toArray();
            return queues;
        });
        ServiceKit::replyJson(response, ServiceKit::result(0, pending));
    });
}

} // namespace testplatform
