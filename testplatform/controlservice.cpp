#include "controlservice.h"

#include "servicekit.h"
#include "testplatform.h"

#include <QJsonArray>
#include <QJsonObject>

#include <httplib.h>

namespace testplatform {

void ControlService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    server.Get("/__test/records", [p](const httplib::Request& request, httplib::Response& response) {
        const QString channel = ServiceKit::capture(request).query.value("channel");
        QJsonArray list;
        for (const RecordedRequest& record : p->recorder().records(channel))
            list.append(record.toJson());
        ServiceKit::replyJson(response, QJsonValue(list));
    });
    server.Delete("/__test/records", [p](const httplib::Request& request, httplib::Response& response) {
        p->recorder().clear(ServiceKit::capture(request).query.value("channel"));
        ServiceKit::replyJson(response, ServiceKit::result(0));
    });
    server.Get("/__test/state", [p](const httplib::Request& request, httplib::Response& response) {
        const QString key = ServiceKit::capture(request).query.value("key");
        const QJsonValue value = p->fixtures().state(key);
        ServiceKit::replyJson(response, QJsonObject{{"key", key}, {"value", value.isUndefined() ? QJsonValue() : value}});
    });
    ServiceKit::post(server, "/__test/state", [p](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::capture(request);
        if (!captured.json.isObject()) {
            ServiceKit::replyJson(response, ServiceKit::result(400, QJsonValue::Undefined, "a JSON object is required"), 400);
            return;
        }
        const QJsonObject values = captured.json.toObject();
        for (auto it = values.begin(); it != values.end(); ++it)
            p->fixtures().setState(it.key(), it.value());
        ServiceKit::replyJson(response, ServiceKit::result(0));
    });
}

} // namespace testplatform
